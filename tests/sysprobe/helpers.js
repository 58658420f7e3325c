'use strict';
// Shared helpers of the sysprobe tests: where the built addon is, and a
// child node process that runs a list of steps against it.
const { spawn, spawnSync } = require('node:child_process');
const path = require('node:path');

const CHILD = path.join(__dirname, 'child.js');
const RESULT_MARK = 'RESULT ';

function addonPath(variable = 'SYSPROBE_ADDON') {
  const file = process.env[variable];
  if (!file) throw new Error(`${variable} is not set (path of the built .node file)`);
  return file;
}

function loadAddon() {
  return require(addonPath());
}

// The addon's own notes come first on stdout (without line ends), then the
// result line of child.js.
function splitOutput(stdout) {
  const at = stdout.lastIndexOf(RESULT_MARK);
  if (at < 0) throw new Error(`child printed no result: ${stdout}`);
  return { log: stdout.slice(0, at), results: JSON.parse(stdout.slice(at + RESULT_MARK.length)) };
}

// Runs steps (see child.js) in a fresh process; returns { log, results }.
function runSteps(steps, { addon = addonPath(), env = {} } = {}) {
  const run = spawnSync(process.execPath, [CHILD, addon, JSON.stringify(steps)], {
    encoding: 'utf8',
    env: { ...process.env, ...env },
    timeout: 15000,
  });
  if (run.status !== 0) throw new Error(`child failed (${run.status}): ${run.stderr}`);
  return splitOutput(run.stdout);
}

// Starts a child that takes the lock at lockPath and keeps it until it is
// told "close" on stdin or killed. Resolves with { child, taken, log }.
function startHolder(lockPath) {
  const child = spawn(process.execPath, [CHILD, addonPath(), 'hold', lockPath], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.setEncoding('utf8');
    const onData = (chunk) => {
      out += chunk;
      const at = out.lastIndexOf(RESULT_MARK);
      const end = at < 0 ? -1 : out.indexOf('\n', at);
      if (end < 0) return;
      child.stdout.off('data', onData);
      const { log, results } = splitOutput(out.slice(0, end));
      resolve({ child, taken: results[0] === false, log });
    };
    child.stdout.on('data', onData);
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`holder exited early (${code}): ${out}`)));
  });
}

function waitForExit(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => child.once('exit', () => resolve()));
}

module.exports = { addonPath, loadAddon, runSteps, startHolder, waitForExit, splitOutput };
