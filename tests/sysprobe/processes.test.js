'use strict';
// getAllProccessInfo on this machine's own process table.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const { loadAddon, waitForExit } = require('./helpers');

const addon = loadAddon();

const PROCESS_KEYS = [
  'id', 'name', 'path', 'th_count', 'useMem', 'useMemPer', 'io_r_opCount', 'io_w_opCount',
  'io_o_opCount', 'io_r_bytes', 'io_w_bytes', 'io_o_bytes', 'cpuUse',
];

function timedSnapshot() {
  const started = process.hrtime.bigint();
  const snapshot = addon.getAllProccessInfo();
  return { snapshot, elapsedMs: Number(process.hrtime.bigint() - started) / 1e6 };
}

test('the list has every process once, in id order, with the fixed keys and types', () => {
  const { snapshot, elapsedMs } = timedSnapshot();
  assert.ok(elapsedMs >= 500, `returned after ${elapsedMs} ms`);
  assert.deepEqual(Object.keys(snapshot), ['cpuUse', 'list']);
  assert.ok(snapshot.cpuUse >= 0 && snapshot.cpuUse <= 100, `machine cpuUse ${snapshot.cpuUse}`);
  assert.ok(Array.isArray(snapshot.list) && snapshot.list.length > 0);
  let previous = 0;
  for (const item of snapshot.list) {
    assert.deepEqual(Object.keys(item), PROCESS_KEYS);
    assert.ok(item.id > previous, `id ${item.id} after ${previous}`);
    previous = item.id;
    assert.equal(typeof item.name, 'string');
    assert.equal(typeof item.path, 'string');
    for (const key of PROCESS_KEYS.slice(3)) {
      assert.ok(Number.isFinite(item[key]) && item[key] >= 0, `${key} of ${item.id}: ${item[key]}`);
    }
    assert.ok(item.useMem <= 0xffffffff);
    assert.equal(item.io_o_opCount, 0);
    assert.equal(item.io_o_bytes, 0);
  }
});

test('the own process appears with its executable, memory and I/O figures', () => {
  const { snapshot } = timedSnapshot();
  const own = snapshot.list.find((item) => item.id === process.pid);
  assert.ok(own, 'own pid is listed');
  assert.equal(own.name, fs.readFileSync('/proc/self/comm', 'utf8').trim());
  assert.equal(own.path, fs.realpathSync(process.execPath));
  assert.ok(own.th_count >= 1);
  assert.ok(own.useMem > 0 && own.useMem < process.memoryUsage().rss * 2, `useMem ${own.useMem}`);
  assert.ok(own.useMemPer > 0 && own.useMemPer < 100);
  assert.ok(own.io_r_opCount > 0 && own.io_r_bytes > 0, 'this process has read its scripts');
  assert.ok(own.cpuUse <= 100);
});

test('a busy process gets a CPU share and the machine shows use', async () => {
  const busy = spawn(process.execPath, ['-e', 'for (;;) {}'], { stdio: 'ignore' });
  try {
    await new Promise((resolve, reject) => {
      busy.once('spawn', resolve);
      busy.once('error', reject);
    });
    // Give the child a moment to leave start-up and spin.
    await new Promise((resolve) => setTimeout(resolve, 100));
    const { snapshot } = timedSnapshot();
    const item = snapshot.list.find((entry) => entry.id === busy.pid);
    assert.ok(item, 'busy child is listed');
    assert.ok(item.cpuUse > 0, `busy child cpuUse ${item.cpuUse}`);
    assert.ok(snapshot.cpuUse > 0, `machine cpuUse ${snapshot.cpuUse}`);
  } finally {
    busy.kill('SIGKILL');
    await waitForExit(busy);
  }
});
