'use strict';
// The module's function table and the system facts read from this machine.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const { loadAddon } = require('./helpers');

const addon = loadAddon();

const FUNCTIONS = [
  'getWindowsVersion', 'getCPU', 'getMainboard', 'getMemory', 'getVideoCard',
  'getNetworkCard', 'getAllProccessInfo', 'getDiskCSpace', 'checkSingleton', 'closeSingleton',
];
const MEMORY_KEYS = [
  'ullTotalPhys', 'ullAvailPhys', 'ullTotalPageFile', 'ullAvailPageFile',
  'ullTotalVirtual', 'ullAvailVirtual', 'ullAvailExtendedVirtual',
];
const TEXT_FUNCTIONS = ['getWindowsVersion', 'getCPU', 'getMainboard', 'getVideoCard', 'getNetworkCard'];

function readLine(file) {
  try {
    return fs.readFileSync(file, 'utf8').split('\n')[0];
  } catch {
    return '';
  }
}

test('exports exactly the ten functions in order, each named after its key', () => {
  assert.deepEqual(Object.keys(addon), FUNCTIONS);
  for (const name of FUNCTIONS) {
    assert.equal(typeof addon[name], 'function', name);
    assert.equal(addon[name].name, name);
    assert.equal(addon[name].length, 0, name);
  }
});

test('text functions answer strings and the same text on later calls, ignoring arguments', () => {
  for (const name of TEXT_FUNCTIONS) {
    const first = addon[name]();
    assert.equal(typeof first, 'string', name);
    assert.equal(addon[name](1, 'x', {}), first, name);
    assert.equal(addon[name](), first, name);
  }
});

test('getWindowsVersion gives major.minor.build of the running kernel', () => {
  const match = /^(\d+)\.(\d+)(?:\.(\d+))?/.exec(os.release());
  assert.ok(match, `unexpected kernel release ${os.release()}`);
  const build = Number(match[3] ?? 0) & 0xffff;
  assert.equal(addon.getWindowsVersion(), `${Number(match[1])}.${Number(match[2])}.${build}`);
});

test('getCPU gives the processor model name', { skip: os.arch() !== 'x64' && 'model name is x86 only' }, () => {
  const model = os.cpus()[0]?.model;
  assert.equal(addon.getCPU(), model || 'unknown');
});

test('getMainboard is board vendor directly followed by board name, else "unknown"', () => {
  const vendor = readLine('/sys/class/dmi/id/board_vendor');
  const expected = vendor ? vendor + readLine('/sys/class/dmi/id/board_name') : 'unknown';
  assert.equal(addon.getMainboard(), expected);
});

test('getMemory gives seven byte counts in order, fresh on every call', () => {
  const memory = addon.getMemory();
  assert.deepEqual(Object.keys(memory), MEMORY_KEYS);
  for (const key of MEMORY_KEYS) {
    assert.ok(Number.isSafeInteger(memory[key]) && memory[key] >= 0, `${key} = ${memory[key]}`);
  }
  assert.equal(memory.ullTotalPhys, os.totalmem());
  assert.ok(memory.ullAvailPhys > 0 && memory.ullAvailPhys <= memory.ullTotalPhys);
  assert.ok(memory.ullTotalPageFile >= memory.ullTotalPhys);
  assert.ok(memory.ullAvailPageFile >= memory.ullAvailPhys && memory.ullAvailPageFile <= memory.ullTotalPageFile);
  assert.ok(memory.ullAvailVirtual > 0 && memory.ullAvailVirtual < memory.ullTotalVirtual);
  assert.equal(memory.ullAvailExtendedVirtual, 0);
  assert.notEqual(addon.getMemory(), memory);
});

test('getVideoCard lists at most nine "name(bytes)" entries joined by " | "', () => {
  const text = addon.getVideoCard();
  if (text === '') return; // no display controller on this machine
  const entries = text.split(' | ');
  assert.ok(entries.length <= 9);
  for (const entry of entries) assert.match(entry, /^.+\(\d+\)$/);
});

test('getNetworkCard lists up interfaces with their hardware addresses, never loopback', () => {
  const text = addon.getNetworkCard();
  const known = new Set();
  for (const name of fs.readdirSync('/sys/class/net')) {
    if (readLine(`/sys/class/net/${name}/type`) === '772') continue;
    known.add(readLine(`/sys/class/net/${name}/address`).toUpperCase().replaceAll(':', '-'));
  }
  if (text === '') return; // nothing up here
  for (const entry of text.split(' | ')) {
    const match = /^.+\(((?:[0-9A-F]{2}-)*[0-9A-F]{2})\)$/.exec(entry);
    assert.ok(match, entry);
    assert.ok(known.has(match[1]), `${match[1]} is no address of a non-loopback interface`);
  }
});

test('getDiskCSpace gives free and total bytes of the root file system', () => {
  const space = addon.getDiskCSpace();
  assert.deepEqual(Object.keys(space), ['freeDiskSpace', 'totalDiskSpace']);
  const stats = fs.statfsSync('/');
  assert.equal(space.totalDiskSpace, stats.blocks * stats.bsize);
  assert.ok(space.freeDiskSpace > 0 && space.freeDiskSpace <= space.totalDiskSpace);
  assert.notEqual(addon.getDiskCSpace(), space);
});
