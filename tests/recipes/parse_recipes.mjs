// Reads every host recipe in the folder given as the first argument with a
// parser of that host's own format (hjson as ENiGMA½ reads its menus, INI,
// JSON, TOML), checks the settings each host needs, and prints one "ok" line
// per file; the first file that fails ends the run with its reason.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import Hjson from "hjson";
import ini from "ini";
import { parse as parseToml } from "smol-toml";

const folder = process.argv[2];
const read = (name) => fs.readFileSync(path.join(folder, name), "utf8");

const checks = {
  "enigma-door.hjson": (text) => {
    const entry = Hjson.parse(text).doorVeltrin;
    assert.equal(entry.module, "abracadabra");
    assert.equal(entry.config.dropFileType, "DOOR32");
    assert.equal(entry.config.cmd, "/usr/bin/veltrin");
    assert.deepEqual(entry.config.args, ["--charset", "auto", "{dropFilePath}"]);
    assert.equal(entry.config.io, "stdio");
    assert.equal(entry.config.encoding, "cp437");
    assert.equal(entry.config.cwd, "/bbs/doors/veltrin");
  },
  "enigma-menu-item.hjson": (text) => {
    const item = Hjson.parse(text);
    assert.deepEqual(item.value, { command: "V" });
    assert.equal(item.action, "@menu:doorVeltrin");
  },
  "synchronet-xtrn.ini": (text) => {
    const prog = ini.parse(text)["prog:GAMES:VELTRIN"];
    assert.ok(prog, "no [prog:GAMES:VELTRIN] section");
    assert.equal(Number(prog.type), 12, "drop file type DOOR32.SYS");
    const settings = Number(prog.settings);
    assert.ok(settings & (1 << 14), "Native Executable");
    assert.ok(settings & (1 << 0), "Multiple Concurrent Users");
    assert.ok(!(settings & (1 << 2)), "I/O Method Socket, not Standard");
    assert.ok(!(settings & ((1 << 6) | (1 << 24))), "drop file in the node directory");
    assert.equal(prog.cmd, "/usr/bin/veltrin --charset auto %f");
    assert.equal(prog.startup_dir, "/sbbs/xtrn/veltrin");
  },
  "wwiv-chain.json": (text) => {
    const chain = JSON.parse(text);
    assert.equal(chain.exec_mode, "none", "DOOR32 (Socket)");
    assert.equal(chain.multi_user, true);
    assert.match(chain.filename, /^cd \/bbs\/doors\/veltrin && exec \/usr\/bin\/veltrin .*%E/);
  },
  "magicka-doors.ini": (text) => {
    const door = ini.parse(text).Veltrin;
    assert.equal(door.Command, "/bbs/doors/veltrin/magicka.sh");
    assert.equal(door.Stdio, true);
    assert.equal(door.Codepage, "CP437");
  },
  "maximus-menu.toml": (text) => {
    const [option] = parseToml(text).option;
    assert.equal(option.command, "xtern_door32");
    assert.match(option.arguments, /exec \/usr\/bin\/veltrin %n$/);
  },
  "talisman-menu.toml": (text) => {
    const [item] = parseToml(text).menuitem;
    assert.equal(item.command, "RUNDOOR");
    assert.equal(item.data, "/bbs/doors/veltrin/talisman.sh");
  },
};

for (const [name, check] of Object.entries(checks)) {
  try {
    check(read(name));
  } catch (error) {
    console.log(`FAIL ${name}: ${error.message}`);
    process.exit(1);
  }
  console.log(`ok ${name}`);
}
