'use strict';
// Child process of the sysprobe tests.
//   node child.js <addon> <steps-json>  runs the steps, prints "RESULT " + JSON
//                                       of the call results and a line end
//   node child.js <addon> hold <path>   takes the lock, prints its result the
//                                       same way, closes it on "close" from
//                                       stdin and stays until stdin ends
// A step is ["call", name, ...args], ["write", file, text], ["remove", file]
// or ["mkdir", folder].
const fs = require('node:fs');

const [addonFile, command, lockPath] = process.argv.slice(2);
const addon = require(addonFile);

function printResults(results) {
  process.stdout.write(`RESULT ${JSON.stringify(results)}\n`);
}

function runStep([kind, ...args]) {
  switch (kind) {
    case 'call': {
      const [name, ...callArgs] = args;
      try {
        const value = addon[name](...callArgs);
        return value === undefined ? { undefined: true } : value;
      } catch (error) {
        return { thrown: error.name, message: error.message };
      }
    }
    case 'write':
      fs.writeFileSync(args[0], args[1]);
      return null;
    case 'remove':
      fs.rmSync(args[0], { recursive: true, force: true });
      return null;
    case 'mkdir':
      fs.mkdirSync(args[0], { recursive: true });
      return null;
    default:
      throw new Error(`unknown step ${kind}`);
  }
}

if (command === 'hold') {
  printResults([addon.checkSingleton(lockPath)]);
  process.stdin.setEncoding('utf8');
  process.stdin.on('data', (text) => {
    if (text.includes('close')) {
      addon.closeSingleton();
      process.stdout.write('closed\n');
    }
  });
  process.stdin.on('end', () => process.exit(0));
} else {
  const results = JSON.parse(command).map(runStep).filter((value) => value !== null);
  printResults(results);
}
