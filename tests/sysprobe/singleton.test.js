'use strict';
// checkSingleton / closeSingleton: the lock file shared between processes.
const { test, describe, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { loadAddon, runSteps, startHolder, waitForExit } = require('./helpers');

const addon = loadAddon();
const EWOULDBLOCK = os.constants.errno.EWOULDBLOCK;
let folder;
let counter = 0;

function lockFile() {
  counter += 1;
  return path.join(folder, `instance-${counter}.lock`);
}

// One attempt in a fresh process: { result, log }.
function tryInChild(file) {
  const { log, results } = runSteps([['call', 'checkSingleton', file]]);
  return { result: results[0], log };
}

before(() => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sysprobe-lock-'));
});

after(() => {
  fs.rmSync(folder, { recursive: true, force: true });
});

describe('argument checks', () => {
  const cases = [
    { title: 'no argument', args: [], message: 'Wrong number of arguments' },
    { title: 'a number', args: [42], message: 'Wrong arguments' },
    { title: 'undefined', args: [undefined], message: 'Wrong arguments' },
    { title: 'null', args: [null], message: 'Wrong arguments' },
    { title: 'an object', args: [{ toString: () => 'x' }], message: 'Wrong arguments' },
  ];
  for (const { title, args, message } of cases) {
    test(`${title} throws TypeError "${message}"`, () => {
      assert.throws(() => addon.checkSingleton(...args), (error) => {
        assert.ok(error instanceof TypeError);
        assert.equal(error.message, message);
        return true;
      });
    });
  }

  test('a thrown argument error leaves a held lock as it is', () => {
    const file = lockFile();
    assert.equal(addon.checkSingleton(file), false);
    try {
      assert.throws(() => addon.checkSingleton(7), TypeError);
      assert.equal(addon.checkSingleton(file), false);
      assert.equal(tryInChild(file).result, true);
    } finally {
      addon.closeSingleton();
    }
  });
});

describe('in this process', () => {
  afterEach(() => addon.closeSingleton());

  test('taking the lock writes the decimal pid without a line end over older content', () => {
    const file = lockFile();
    fs.writeFileSync(file, 'leftover text that is longer than any pid\n');
    assert.equal(addon.checkSingleton(file), false);
    assert.equal(fs.readFileSync(file, 'utf8'), String(process.pid));
  });

  test('a second call, with the same or another path, keeps the first lock', () => {
    const file = lockFile();
    const other = lockFile();
    assert.equal(addon.checkSingleton(file), false);
    fs.writeFileSync(file, 'marker');
    assert.equal(addon.checkSingleton(file), false);
    assert.equal(fs.readFileSync(file, 'utf8'), 'marker', 'file is not reopened');
    assert.equal(addon.checkSingleton(other), false);
    assert.equal(fs.existsSync(other), false, 'the second path is not touched');
  });

  test('closeSingleton gives the lock up and a new call takes and rewrites it', () => {
    const file = lockFile();
    assert.equal(addon.checkSingleton(file), false);
    assert.equal(addon.closeSingleton(), undefined);
    assert.equal(tryInChild(file).result, false, 'another process could take it');
    fs.writeFileSync(file, 'stale');
    assert.equal(addon.checkSingleton(file), false);
    assert.equal(fs.readFileSync(file, 'utf8'), String(process.pid));
  });

  test('closeSingleton without a lock is harmless', () => {
    assert.equal(addon.closeSingleton(), undefined);
    assert.equal(addon.closeSingleton(), undefined);
  });

  test('a file that cannot be created reports true with the error number', () => {
    const { result, log } = tryInChild(path.join(folder, 'missing-folder', 'x.lock'));
    assert.equal(result, true);
    assert.equal(log, `exit by singleton create:${os.constants.errno.ENOENT}\n`);
  });
});

describe('between processes', () => {
  test('while a holder has it, others get true, see its pid and leave the file alone', async () => {
    const file = lockFile();
    const holder = await startHolder(file);
    try {
      assert.equal(holder.taken, true);
      assert.equal(holder.log, '');
      assert.equal(fs.readFileSync(file, 'utf8'), String(holder.child.pid));
      assert.equal(addon.checkSingleton(file), true, 'this process is refused too');
      const attempt = tryInChild(file);
      assert.equal(attempt.result, true);
      assert.equal(attempt.log, `exit by singleton create:${EWOULDBLOCK}\n`);
      assert.equal(fs.readFileSync(file, 'utf8'), String(holder.child.pid), 'not emptied by the loser');
    } finally {
      holder.child.kill('SIGKILL');
      await waitForExit(holder.child);
    }
  });

  test('the lock is free again after the holder closes it', async () => {
    const file = lockFile();
    const holder = await startHolder(file);
    try {
      const closed = new Promise((resolve) => {
        holder.child.stdout.on('data', (text) => text.includes('closed') && resolve());
      });
      holder.child.stdin.write('close\n');
      await closed;
      assert.equal(tryInChild(file).result, false);
    } finally {
      holder.child.stdin.end();
      await waitForExit(holder.child);
    }
  });

  test('the lock is free again after the holder dies', async () => {
    const file = lockFile();
    const holder = await startHolder(file);
    holder.child.kill('SIGKILL');
    await waitForExit(holder.child);
    const attempt = tryInChild(file);
    assert.equal(attempt.result, false);
    assert.equal(attempt.log, '');
  });

  test('of two processes starting together exactly one wins', async () => {
    const file = lockFile();
    const holders = await Promise.all([startHolder(file), startHolder(file)]);
    try {
      const winners = holders.filter((holder) => holder.taken);
      assert.equal(winners.length, 1);
      assert.equal(fs.readFileSync(file, 'utf8'), String(winners[0].child.pid));
      const loser = holders.find((holder) => !holder.taken);
      assert.equal(loser.log, `exit by singleton create:${EWOULDBLOCK}\n`);
    } finally {
      for (const holder of holders) holder.child.kill('SIGKILL');
      await Promise.all(holders.map((holder) => waitForExit(holder.child)));
    }
  });
});
