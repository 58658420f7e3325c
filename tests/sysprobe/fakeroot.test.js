'use strict';
// The facts as read from prepared /proc, /sys and pci.ids trees, through the
// test build of the addon (it reads under $SYSPROBE_ROOT). Each case runs in
// a fresh process, so the per-process caches start empty.
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { addonPath, runSteps } = require('./helpers');

const ADDON = addonPath('SYSPROBE_TESTROOT_ADDON');
const KB = 1024;
let base;
let counter = 0;

// files: relative path -> content; links: relative path -> link target.
function makeRoot(files = {}, links = {}) {
  counter += 1;
  const root = path.join(base, `root-${counter}`);
  fs.mkdirSync(root, { recursive: true });
  for (const [relative, content] of Object.entries(files)) {
    const file = path.join(root, relative);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, content);
  }
  for (const [relative, target] of Object.entries(links)) {
    const file = path.join(root, relative);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.symlinkSync(target, file);
  }
  return root;
}

function run(root, steps) {
  return runSteps(steps, { addon: ADDON, env: { SYSPROBE_ROOT: root } });
}

function callOnce(root, name) {
  return run(root, [['call', name]]).results[0];
}

const PCI_IDS = [
  '# test list',
  '8086  Intel Corporation',
  '\t10d3  82574L Gigabit Network Connection',
  '\t1c03  Not the NVIDIA device',
  '\t\t10de 0001  Subsystem line, never a device',
  '10de  NVIDIA Corporation',
  '\t1c03  GP106 [GeForce GTX 1060 6GB]',
  '1002  Advanced Micro Devices, Inc. [AMD/ATI]',
  '\t67df  Ellesmere [Radeon RX 470/480/570/570X/580/580X/590]',
  'C 03  Display controller',
  '\t00  VGA compatible controller',
  '',
].join('\n');

function pciDevice(address, pciClass, vendor, device, extra = {}) {
  const dir = `sys/bus/pci/devices/${address}`;
  const files = {
    [`${dir}/class`]: `0x${pciClass}\n`,
    [`${dir}/vendor`]: `0x${vendor}\n`,
    [`${dir}/device`]: `0x${device}\n`,
  };
  for (const [name, content] of Object.entries(extra)) files[`${dir}/${name}`] = content;
  return files;
}

// One interface under /sys/class/net; device: { pci: [vendor, device] } or { driver };
// flags and carrier files only when given.
function netInterface(name, { index, type = 1, state = 'up', mac = '', device, flags, carrier } = {}) {
  const dir = `sys/class/net/${name}`;
  const files = {
    [`${dir}/ifindex`]: `${index}\n`,
    [`${dir}/type`]: `${type}\n`,
    [`${dir}/operstate`]: `${state}\n`,
    [`${dir}/addr_len`]: `${mac ? mac.split(':').length : 0}\n`,
    [`${dir}/address`]: `${mac}\n`,
  };
  if (flags !== undefined) files[`${dir}/flags`] = `${flags}\n`;
  if (carrier !== undefined) files[`${dir}/carrier`] = `${carrier}\n`;
  const links = {};
  if (device?.pci) {
    files[`${dir}/device/vendor`] = `0x${device.pci[0]}\n`;
    files[`${dir}/device/device`] = `0x${device.pci[1]}\n`;
    links[`${dir}/device/subsystem`] = '../../../../bus/pci';
  }
  if (device?.driver) {
    files[`${dir}/device/vendor`] = '0x1234\n';
    links[`${dir}/device/subsystem`] = '../../../../bus/usb';
    links[`${dir}/device/driver`] = `../../../../bus/usb/drivers/${device.driver}`;
  }
  return { files, links };
}

function merge(parts) {
  const files = {};
  const links = {};
  for (const part of parts) {
    Object.assign(files, part.files ?? part);
    Object.assign(links, part.links ?? {});
  }
  return { files, links };
}

before(() => {
  base = fs.mkdtempSync(path.join(os.tmpdir(), 'sysprobe-root-'));
});

after(() => {
  fs.rmSync(base, { recursive: true, force: true });
});

describe('getWindowsVersion', () => {
  const cases = [
    ['10.0.19041-generic', '10.0.19041'],
    ['6.1.0-18-amd64', '6.1.0'],
    ['5.4.65537', '5.4.1'],
    ['6.8', '6.8.0'],
    ['v6.1.0', 'unknown'],
    ['6', 'unknown'],
  ];
  for (const [release, expected] of cases) {
    test(`release "${release}" gives "${expected}"`, () => {
      const root = makeRoot({ 'proc/sys/kernel/osrelease': `${release}\n` });
      assert.equal(callOnce(root, 'getWindowsVersion'), expected);
    });
  }

  test('no release at all gives "unknown"', () => {
    assert.equal(callOnce(makeRoot(), 'getWindowsVersion'), 'unknown');
  });
});

describe('getCPU', () => {
  const cases = [
    ['keeps trailing spaces of the model name',
      'processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i7-8700 CPU   \nflags\t\t: fpu\n',
      'Intel(R) Core(TM) i7-8700 CPU   '],
    ['takes the first processor', 'model name\t: First\nmodel name\t: Second\n', 'First'],
    ['falls back to the Hardware line', 'processor\t: 0\nHardware\t: BCM2835\n', 'BCM2835'],
    ['gives "unknown" without a name', 'processor\t: 0\n', 'unknown'],
  ];
  for (const [title, cpuinfo, expected] of cases) {
    test(title, () => {
      assert.equal(callOnce(makeRoot({ 'proc/cpuinfo': cpuinfo }), 'getCPU'), expected);
    });
  }
});

describe('getMainboard', () => {
  const dmi = 'sys/class/dmi/id';
  const cases = [
    ['vendor directly followed by product',
      { [`${dmi}/board_vendor`]: 'ASUSTeK COMPUTER INC.\n', [`${dmi}/board_name`]: 'PRIME B450M-A\n' },
      'ASUSTeK COMPUTER INC.PRIME B450M-A'],
    ['vendor alone without a product', { [`${dmi}/board_vendor`]: 'Dell Inc.\n' }, 'Dell Inc.'],
    ['"unknown" with an empty vendor', { [`${dmi}/board_vendor`]: '\n', [`${dmi}/board_name`]: 'X\n' }, 'unknown'],
    ['"unknown" without DMI', {}, 'unknown'],
  ];
  for (const [title, files, expected] of cases) {
    test(title, () => {
      assert.equal(callOnce(makeRoot(files), 'getMainboard'), expected);
    });
  }
});

describe('caching', () => {
  test('a text answer, "unknown" included, is kept for the process', () => {
    const root = makeRoot({ 'proc/cpuinfo': 'model name\t: Old CPU\n' });
    const board = path.join(root, 'sys/class/dmi/id');
    const { results } = run(root, [
      ['call', 'getCPU'], ['call', 'getMainboard'],
      ['write', path.join(root, 'proc/cpuinfo'), 'model name\t: New CPU\n'],
      ['mkdir', board], ['write', path.join(board, 'board_vendor'), 'Vendor\n'],
      ['call', 'getCPU'], ['call', 'getMainboard'],
    ]);
    assert.deepEqual(results, ['Old CPU', 'unknown', 'Old CPU', 'unknown']);
  });

  test('empty adapter lists are asked again, the first non-empty one is kept', () => {
    const root = makeRoot({ 'sys/bus/pci/devices/.keep': '', 'sys/class/net/.keep': '' });
    const gpu = path.join(root, 'sys/bus/pci/devices/0000:01:00.0');
    const eth = path.join(root, 'sys/class/net/eth0');
    const writeGpu = (device) => [
      ['mkdir', gpu], ['write', `${gpu}/class`, '0x030000\n'],
      ['write', `${gpu}/vendor`, '0x10de\n'], ['write', `${gpu}/device`, `0x${device}\n`],
    ];
    const writeEth = (mac) => [
      ['mkdir', eth], ['write', `${eth}/ifindex`, '2\n'], ['write', `${eth}/type`, '1\n'],
      ['write', `${eth}/operstate`, 'up\n'], ['write', `${eth}/addr_len`, '6\n'],
      ['write', `${eth}/address`, `${mac}\n`],
    ];
    const { results } = run(root, [
      ['call', 'getVideoCard'], ['call', 'getNetworkCard'],
      ['call', 'getVideoCard'], ['call', 'getNetworkCard'],
      ...writeGpu('1c03'), ...writeEth('00:11:22:33:44:55'),
      ['call', 'getVideoCard'], ['call', 'getNetworkCard'],
      ...writeGpu('abcd'), ...writeEth('66:77:88:99:aa:bb'),
      ['call', 'getVideoCard'], ['call', 'getNetworkCard'],
    ]);
    assert.deepEqual(results, [
      '', '', '', '',
      'Device 10de:1c03(0)', 'eth0(00-11-22-33-44-55)',
      'Device 10de:1c03(0)', 'eth0(00-11-22-33-44-55)',
    ]);
  });
});

describe('getVideoCard', () => {
  test('display controllers in address order with pci.ids names and video memory', () => {
    const root = makeRoot({
      'usr/share/misc/pci.ids': PCI_IDS,
      ...pciDevice('0000:03:00.0', '030200', '1002', '67df', { mem_info_vram_total: '8589934592\n' }),
      ...pciDevice('0000:01:00.0', '030000', '10de', '1c03'),
      ...pciDevice('0000:00:1f.0', '060100', '8086', '10d3'),
      ...pciDevice('0000:00:02.0', '038000', '8086', 'abcd'),
      ...pciDevice('0000:00:03.0', '020000', '10de', '1c03'),
    });
    assert.equal(callOnce(root, 'getVideoCard'), [
      'Intel Corporation Device abcd(0)',
      'NVIDIA Corporation GP106 [GeForce GTX 1060 6GB](0)',
      'Advanced Micro Devices, Inc. [AMD/ATI] Ellesmere [Radeon RX 470/480/570/570X/580/580X/590](8589934592)',
    ].join(' | '));
  });

  test('names come from the hwdata list too, and from the numbers without any list', () => {
    const device = pciDevice('0000:01:00.0', '030000', '10de', '1c03');
    const withHwdata = makeRoot({ 'usr/share/hwdata/pci.ids': PCI_IDS, ...device });
    assert.equal(callOnce(withHwdata, 'getVideoCard'), 'NVIDIA Corporation GP106 [GeForce GTX 1060 6GB](0)');
    assert.equal(callOnce(makeRoot(device), 'getVideoCard'), 'Device 10de:1c03(0)');
  });

  test('at most nine adapters are listed', () => {
    const files = {};
    for (let slot = 10; slot < 21; slot += 1) {
      Object.assign(files, pciDevice(`0000:${slot}:00.0`, '030000', '10de', `00${slot}`));
    }
    const entries = callOnce(makeRoot(files), 'getVideoCard').split(' | ');
    assert.deepEqual(entries, Array.from({ length: 9 }, (_, i) => `Device 10de:00${i + 10}(0)`));
  });
});

describe('getNetworkCard', () => {
  test('up interfaces with an address in index order, described by PCI name, driver or name', () => {
    const { files, links } = merge([
      { 'usr/share/misc/pci.ids': PCI_IDS },
      netInterface('lo', { index: 1, type: 772, mac: '00:00:00:00:00:00' }),
      netInterface('zeth0', { index: 2, mac: '00:1a:2b:3c:4d:5e', device: { pci: ['8086', '10d3'] } }),
      netInterface('down0', { index: 3, state: 'down', mac: '00:00:5e:00:53:01' }),
      netInterface('tun0', { index: 4, type: 65534 }),
      netInterface('br0', { index: 5, mac: '02:42:ac:11:00:02' }),
      netInterface('wlx0', { index: 10, mac: '7c:dd:90:aa:bb:cc', device: { driver: 'rtl8xxxu' } }),
    ]);
    assert.equal(callOnce(makeRoot(files, links), 'getNetworkCard'), [
      'Intel Corporation 82574L Gigabit Network Connection(00-1A-2B-3C-4D-5E)',
      'br0(02-42-AC-11-00-02)',
      'rtl8xxxu(7C-DD-90-AA-BB-CC)',
    ].join(' | '));
  });

  test('a tenth interface is never looked at', () => {
    const parts = [];
    for (let index = 1; index <= 10; index += 1) {
      const up = index >= 9;
      parts.push(netInterface(`if${String.fromCharCode(107 - index)}`, {
        index, state: up ? 'up' : 'down', mac: `00:00:00:00:00:${String(index).padStart(2, '0')}`,
      }));
    }
    const { files, links } = merge(parts);
    assert.equal(callOnce(makeRoot(files, links), 'getNetworkCard'), 'ifb(00-00-00-00-00-09)');
  });

  // The kernel keeps IFF_RUNNING out of the flags file: a working tap shows
  // "unknown", 0x1003 and carrier 1.
  const MAC = '02:00:5e:10:00:01';
  const stateCases = [
    ['"unknown", up, carrier 1', { state: 'unknown', flags: '0x1003', carrier: 1 }, true],
    ['"unknown", up and running flags', { state: 'unknown', flags: '0x1043' }, true],
    ['"unknown", up, carrier 0', { state: 'unknown', flags: '0x1003', carrier: 0 }, false],
    ['"unknown", not up, carrier 1', { state: 'unknown', flags: '0x1002', carrier: 1 }, false],
    ['"unknown", running but not up', { state: 'unknown', flags: '0x40', carrier: 1 }, false],
    ['"unknown" without a flags file', { state: 'unknown', carrier: 1 }, false],
    ['"unknown", unreadable flags', { state: 'unknown', flags: 'up', carrier: 1 }, false],
    ['"unknown", running, no hardware address', { state: 'unknown', flags: '0x1043', carrier: 1, mac: '' }, false],
    ['"down" whatever the flags', { state: 'down', flags: '0x1043', carrier: 1 }, false],
    ['"dormant" whatever the flags', { state: 'dormant', flags: '0x1043', carrier: 1 }, false],
    ['"up" without a flags file', { state: 'up' }, true],
  ];
  for (const [title, options, listed] of stateCases) {
    test(`${title}: ${listed ? 'listed' : 'left out'}`, () => {
      const { files, links } = merge([netInterface('tap0', { index: 2, mac: MAC, ...options })]);
      assert.equal(callOnce(makeRoot(files, links), 'getNetworkCard'), listed ? 'tap0(02-00-5E-10-00-01)' : '');
    });
  }

  test('no interface folder gives "" and the failure note', () => {
    const { log, results } = run(makeRoot(), [['call', 'getNetworkCard']]);
    assert.equal(results[0], '');
    const note = `getNetworkCard GetAdaptersAddresses fail${os.constants.errno.ENOENT}0`;
    assert.equal(log, note.repeat(3));
  });
});

describe('getMemory', () => {
  const status = { 'proc/self/status': 'Name:\tnode\nVmPeak:\t  300000 kB\nVmSize:\t  204800 kB\n' };
  const cases = [
    ['MemAvailable and swap',
      'MemTotal:       16777216 kB\nMemFree:         1048576 kB\nMemAvailable:    8388608 kB\n'
        + 'Buffers:           10000 kB\nCached:          200000 kB\nSwapTotal:       2097152 kB\nSwapFree:        1048576 kB\n',
      { totalPhys: 16777216, availPhys: 8388608, totalPageFile: 16777216 + 2097152, availPageFile: 8388608 + 1048576 }],
    ['free, buffers and cache without MemAvailable',
      'MemTotal:  4096 kB\nMemFree:  1000 kB\nBuffers:  200 kB\nCached:  300 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n',
      { totalPhys: 4096, availPhys: 1500, totalPageFile: 4096, availPageFile: 1500 }],
  ];
  for (const [title, meminfo, kb] of cases) {
    test(`figures from ${title}`, () => {
      const memory = callOnce(makeRoot({ 'proc/meminfo': meminfo, ...status }), 'getMemory');
      assert.equal(memory.ullTotalPhys, kb.totalPhys * KB);
      assert.equal(memory.ullAvailPhys, kb.availPhys * KB);
      assert.equal(memory.ullTotalPageFile, kb.totalPageFile * KB);
      assert.equal(memory.ullAvailPageFile, kb.availPageFile * KB);
      assert.equal(memory.ullTotalVirtual - memory.ullAvailVirtual, 204800 * KB);
      assert.equal(memory.ullAvailExtendedVirtual, 0);
    });
  }
});

describe('getAllProccessInfo', () => {
  const stat = (pid, name, threads) =>
    `${pid} (${name}) S 1 ${pid} ${pid} 0 -1 4194560 0 0 0 0 30 20 0 0 20 0 ${threads} 0 10 0 0\n`;
  const io = 'rchar: 5000\nwchar: 600\nsyscr: 50\nsyscw: 6\nread_bytes: 4096\nwrite_bytes: 0\n';
  let snapshot;
  let log;
  let pageSize;

  before(() => {
    pageSize = Number(execFileSync('getconf', ['PAGESIZE'], { encoding: 'utf8' }));
    const root = makeRoot({
      'proc/meminfo': 'MemTotal:  1048576 kB\n',
      'proc/stat': 'cpu  100 0 50 1000 10 0 0 0 0 0\ncpu0 100 0 50 1000 10 0 0 0 0 0\n',
      'proc/0/stat': stat(0, 'swapper', 1),
      'proc/1/stat': stat(1, 'my (odd) app', 3),
      'proc/1/io': io,
      'proc/1/smaps_rollup': 'Rss:  300 kB\nShared_Clean:  50 kB\nPrivate_Clean:  100 kB\nPrivate_Dirty:  28 kB\n',
      'proc/12/stat': stat(12, 'locked', 4),
      'proc/12/smaps_rollup': 'Private_Clean:  100 kB\n',
      'proc/7/stat': stat(7, 'worker', 2),
      'proc/7/io': io,
      'proc/7/statm': '1000 300 100 10 0 200 0\n',
      'proc/9/stat': stat(9, 'broken', 1),
      'proc/9/io': io,
      'proc/20/io': io,
      'proc/self/stat': stat(99, 'self', 1),
    }, {
      'proc/1/exe': '/opt/app/bin/my app',
      'proc/12/exe': '/opt/locked',
    });
    ({ log, results: [snapshot] } = run(root, [['call', 'getAllProccessInfo']]));
  });

  test('lists the numbered processes with a stat in id order, never pid 0', () => {
    assert.deepEqual(snapshot.list.map((item) => [item.id, item.name, item.th_count]),
      [[1, 'my app', 3], [7, 'worker', 2], [9, 'broken', 1], [12, 'locked', 4]]);
  });

  test('an opened process has its path, private memory and I/O counts', () => {
    assert.deepEqual(snapshot.list[0], {
      id: 1, name: 'my app', path: '/opt/app/bin/my app', th_count: 3,
      useMem: 128 * KB, useMemPer: (128 * KB * 100) / (1048576 * KB),
      io_r_opCount: 50, io_w_opCount: 6, io_o_opCount: 0,
      io_r_bytes: 5000, io_w_bytes: 600, io_o_bytes: 0, cpuUse: 0,
    });
    assert.equal(snapshot.list[1].useMem, 200 * pageSize, 'resident minus shared pages of statm');
  });

  test('a process without readable memory figures keeps its I/O and leaves one note', () => {
    const broken = snapshot.list[2];
    assert.equal(broken.useMem, 0);
    assert.equal(broken.useMemPer, 0);
    assert.equal(broken.io_r_bytes, 5000);
    assert.equal(log, `getProccessMem QueryWorkingSet size fail${os.constants.errno.ENOENT} ProcessID:9`);
  });

  test('a process that cannot be opened has only id, name and thread count', () => {
    const locked = snapshot.list[3];
    assert.equal(locked.path, '');
    for (const key of ['useMem', 'useMemPer', 'io_r_opCount', 'io_w_opCount', 'io_o_opCount',
      'io_r_bytes', 'io_w_bytes', 'io_o_bytes', 'cpuUse']) {
      assert.equal(locked[key], 0, key);
    }
  });

  test('system times that do not move give cpuUse 0 for the machine and every process', () => {
    assert.equal(snapshot.cpuUse, 0);
    for (const item of snapshot.list) assert.equal(item.cpuUse, 0);
  });
});

describe('process names', () => {
  // [pid, stat name, exe link target or null, io readable, listed name]
  const cases = [
    [2, 'a-very-long-pro', '/usr/lib/app/a-very-long-process-name', true, 'a-very-long-process-name'],
    [3, 'a-very-long-pro', '/usr/lib/app/a-very-long-process-name', false, 'a-very-long-process-name'],
    [4, 'renamed', '/usr/bin/real-server (deleted)', true, 'real-server'],
    [5, 'my (odd) app', null, true, 'my (odd) app'],
    [6, 'kworker/0:1-events', null, false, 'kworker/0:1-events'],
  ];
  let names;

  before(() => {
    const files = { 'proc/meminfo': 'MemTotal:  1048576 kB\n', 'proc/stat': 'cpu  1 0 1 10 0 0 0 0 0 0\n' };
    const links = {};
    for (const [pid, statName, exe, readable] of cases) {
      files[`proc/${pid}/stat`] = `${pid} (${statName}) S 1 ${pid} ${pid} 0 -1 0 0 0 0 0 1 1 0 0 20 0 1 0 10 0 0\n`;
      if (readable) files[`proc/${pid}/io`] = 'rchar: 1\n';
      if (exe) links[`proc/${pid}/exe`] = exe;
    }
    const { results: [snapshot] } = run(makeRoot(files, links), [['call', 'getAllProccessInfo']]);
    names = new Map(snapshot.list.map((item) => [item.id, item.name]));
  });

  for (const [pid, statName, exe, readable, expected] of cases) {
    const io = readable ? 'readable' : 'unreadable';
    test(`stat "${statName}", exe ${exe ? `"${exe}"` : 'unreadable'}, io ${io}: "${expected}"`, () => {
      assert.equal(names.get(pid), expected);
    });
  }
});
