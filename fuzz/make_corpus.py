#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs into corpus/<target>/: one or a few
well-formed inputs each, so the fuzzer starts from the shapes the programs
really read. The files are committed; run this again only to change them."""
import io
import os
import tarfile

HERE = os.path.dirname(os.path.abspath(__file__))

DEFAULT_TEXTS = ["11", "24", "11", "1", "23", "25", "23", "5", "23", "23", "24", "30", "24",
                 "25", "24", "18", "15", "4", "15", "7", "12", "10", "56", "20", ""]
# The default settings as the targets that take them byte by byte read them.
DEFAULT_NUMBERS = bytes(int(t) for t in DEFAULT_TEXTS[:24])


def short_field(text, size=256):
    data = bytes([len(text)]) + text
    return data + bytes(size - len(data))


def config_record(texts):
    return b"".join(short_field(t.encode()) for t in texts)


def wall_record(slots):
    return b"".join(short_field(t) + short_field(a) for t, a in slots)


def backup_archive(members):
    """A ustar archive as vltwall backup writes it."""
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w", format=tarfile.USTAR_FORMAT) as tar:
        for name, data in members:
            info = tarfile.TarInfo(name)
            info.size, info.mode, info.mtime = len(data), 0o644, 0
            tar.addfile(info, io.BytesIO(data))
    return out.getvalue()


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def exit_info(baud, name):
    record = bytearray(2363)
    record[0:2] = baud.to_bytes(2, "little")
    record[241:241 + 1 + len(name)] = bytes([len(name)]) + name
    return bytes(record)


def user_on(handle):
    record = bytearray(214)
    record[36:36 + 1 + len(handle)] = bytes([len(handle)]) + handle
    return bytes(record)


def key_pieces(pieces):
    """door_key: a telnet byte, then pieces as (length << 1 | to keyboard) and bytes."""
    out = bytearray([0])
    for to_keyboard, data in pieces:
        out += bytes([len(data) << 1 | to_keyboard]) + data
    return bytes(out)


def u16(v):
    return v.to_bytes(2, "little")


def u32(v):
    return v.to_bytes(4, "little")


LINER_BODY = (b"AREA:VLTWALL\r\x01MSGID: 99:1/101 0caa3000\r\x01CHRS: CP437 2\r"
              b"\x01VELTRIN: LINER time=2026-12-23T23:45:31Z node=1 signed=handle colour=12 "
              b"tag=AAA author=Jane\rhi \xafall\r--- vltnet\r * Origin: AAA (99:1/101)\r")


def packet(bodies):
    header = (u16(101) + u16(101) + u16(2026) + u16(11) + u16(23) + u16(23) + u16(45) + u16(31)
              + u16(0) + u16(2) + u16(1) + u16(1) + b"\xfe\x01" + bytes(8) + u16(99) + u16(99)
              + u16(0) + u16(0x100) + b"\x00\x00" + u16(1) + u16(99) + u16(99) + u16(0) + u16(0)
              + u32(0))
    messages = b"".join(u16(2) + u16(101) + u16(101) + u16(1) + u16(1) + u16(0x100) + u16(0)
                        + b"23 Dec 26  23:45:31\x00All\x00Jane\x00wall liner\x00" + body + b"\x00"
                        for body in bodies)
    return header + messages + u16(0)


def jam(messages):
    """The fuzz input of the JAM target: the .jhr's and .jdt's lengths (2 bytes
    each), then the .jhr, the .jdt and the .jdx."""
    jhr = b"JAM\x00" + u32(0) * 3 + u32(0xFFFFFFFF) + u32(1) + bytes(1000)
    jdt = b""
    jdx = b""
    for number, (subfields, text, attribute) in enumerate(messages, 1):
        fields = b"".join(u16(i) + u16(0) + u32(len(d)) + d for i, d in subfields)
        jdx += u32(0) + u32(len(jhr))
        jhr += (b"JAM\x00" + u16(1) + u16(0) + u32(len(fields)) + u32(0) * 6 + u32(1766000000) * 3
                + u32(number) + u32(attribute) + u32(0) + u32(len(jdt)) + u32(len(text))
                + u32(0xFFFFFFFF) + u32(0) + fields)
        jdt += text
    return u16(len(jhr)) + u16(len(jdt)) + jhr + jdt + jdx


def main():
    write("config_record", "default", config_record(DEFAULT_TEXTS))
    odd = list(DEFAULT_TEXTS)
    odd[:4] = ["  -12", "$1F", "$FFFFFFFF", "2147483648"]
    odd[24] = "C:\\BBS\\WALL\\"
    write("config_record", "signs_hex_path", config_record(odd))
    write("config_record", "setting", short_field(b"+255")[:8])

    slots = [(b"hello \xaf\xafwall", b"Ann"), (b"", b""), (b"\xae\xaeback", b"cy99")]
    write("wall_file", "three_slots",
          DEFAULT_NUMBERS + b"\x03new\x02me" + wall_record(slots))
    write("wall_file", "twenty_slots", bytes([11, 24, 11, 1, 23, 25, 23, 5, 23, 23, 24, 30,
                                              24, 25, 24, 18, 15, 4, 15, 7, 12, 20, 255, 255])
          + b"\x00\x00" + wall_record([(b"t%d" % i, b"NAME%d" % i) for i in range(20)]))

    write("background", "lines", b"\x02\x05\x03\x1b[2J\x1b[1;33mart\r\nnext\r\n\nlone\rlf\nend")
    write("background", "sauce", b"\x00art\r\n\x1aSAUCE00 title")

    write("ra_drop_files", "local_call", exit_info(0, b"Sysop Name"))
    write("ra_drop_files", "remote_call", exit_info(38400, b"Ann Caller"))
    write("ra_drop_files", "useron", user_on(b"TheHandle"))

    write("door32", "telnet", b"2\r\n5\r\n38400\r\nSome BBS\r\n1\r\nAnn Caller\r\nannie\r\n60\r\n1\r\n1\r\n")
    write("door32", "local_lf", b"0\n0\n0\nBBS\n1\nSysop\nsysop")
    write("door32", "short", b"1\r\n7\r\n")
    door_sys = [b"COM0:", b"38400", b"8", b"2", b"38400", b"Y", b"N", b"Y", b"Y", b"Ann Caller",
                b"Town", b"555", b"555", b"", b"100", b"5", b"01/01/26", b"3600", b"60", b"GR"]
    door_sys += [b"0"] * 15 + [b"annie"] + [b"0"] * 16
    write("door_sys", "full_crlf", b"\r\n".join(door_sys) + b"\r\n")
    write("door_sys", "short_lf", b"\n".join(door_sys[:20]))
    write("door_sys", "cut", b"\r\n".join(door_sys[:6]))

    write("door_key", "both_sides",
          key_pieces([(0, b"a\x1b[A\x1b[B\x1b[Cz"), (1, b"\x00\x4b\x00\x4dL\x1b"), (0, b"\x00K\x00Mxy"),
                      (0, b"\x1b"), (0, b"["), (0, b"Aq\r\x08")]))
    write("door_key", "utf8", b"\x02" + key_pieces([(0, b"caf\xc3\xa9\xc2\xab\x1b[3~\x00;x"),
                                                   (0, b"\xe2\x96"), (0, b"\x88\r")])[1:])
    write("door_key", "telnet", b"\x01" + key_pieces([(0, b"\xff\xfb\x01ab\r\n\r\x00\xff\xff\x1b[Acd")])[1:])

    write("telnet", "commands",
          b"\x03\x02\x07\x01hi\r\nthere\r\x00\xff\xff\xff\xfb\x01\xff\xfa\x18\x01\xff\xff\xff\xf0ok\xff\xf1")
    write("art_charset", "utf8_art",
          b"\x00\x1b[1;34m\xe2\x96\x91\xe2\x96\x92\xe2\x95\x94\xe2\x95\x90 caf\xc3\xa9\r\n\x1aSAUCE00" + b"\xb0" * 121)
    write("art_charset", "cp437_art", b"\x03\x05\x07\x1b[34m\xb0\xb1\xb2\xdb\xc9\xcd\r\n")
    write("history", "three_saves",
          b'2026-12-23T23:45:12Z node="1" caller="JaneDoe" signed="handle" author="JaneDoe" '
          b'text="morning \xc2\xbball"\n'
          b'2026-12-23T23:50:01Z node="2" caller="BobH" signed="anonymous" author="!! Lamer !!" '
          b'text="say \\"hi\\" \\x1B"\n'
          b'2026-12-24T00:01:00Z node="" caller="x" signed="name" author="X" text="cut sh')
    write("backup_archive", "wall_and_history", backup_archive(
        [("LINEDATA.DAT", wall_record([(b"hi", b"Bob")] + [(b"", b"")] * 19)),
         ("LINEHIST.TXT", b'2026-12-23T23:45:12Z node="1" text="hi"\n')]))
    write("wall_page", "art_and_liner",
          b"\x18\x0b\x08\xaf\xafHi\xae!\x05Bob_7"
          b"\x1b[0m\x1b[2J\x1b[1;1H\x1b[0;34;40m\xb0\xb1\xb2\xdb\r\n\x1b[5;70H\x1b[1;33;41m"
          b"wrap past the edge\x1b[K\x1b[s\x1b[99B\x1b[u<b>&\r\n\x1aSAUCE00")
    write("terminal_type", "answers",
          b"\x06\xff\xfd\x01\xff\xfb\x18\xff\xfa\x18\x00XTERM-256COLOR\xff\xf0\xff\xfa\x18\x00ansi\xff\xf0")
    write("terminal_type", "window_size",
          b"\x05\xff\xfb\x1f\xff\xfa\x1f\x00\xff\xff\x00\x19\xff\xf0\xff\xfb\x18")
    write("remote_keys", "cp437", b"\x00a\x1b[A\x1b[1;5C\x1bOP\x7f\x00K\x1b[[Ax")
    write("remote_keys", "utf8", b"\x01caf\xc3\xa9\xc2\xab\xe2\x82\xac\x1b[3~\r")
    write("pc_keys", "sequences",
          b"\x02\x03\x05\x1b[A\x1bOP\x1b[11~\x1b[3~\x1ba\x1bZ\x7f\x1b[99;99Hx\x1b")

    write("packet", "two_liners", packet([LINER_BODY, LINER_BODY.replace(b"Jane", b"Bob")]))
    write("packet", "empty", packet([]))
    write("jam_base", "liner_and_talk", jam([
        ([(0, b"99:1/101"), (2, b"Jane"), (4, b"99:1/101 0caa3000"), (2000, b"CHRS: CP437 2"),
          (2000, b"VELTRIN: LINER time=2026-12-23T23:45:31Z node=1 signed=handle colour=12 "
                 b"tag=AAA author=Jane")],
         b"hi \xafall\r--- vltnet\r * Origin: AAA (99:1/101)\r", 0x02000000),
        ([(2, b"Someone"), (4, b"99:1/7 12345678")], b"just talk\r", 0x02000000),
        ([(2, b"Gone")], b"deleted\r", 0x82000000),
        ([(0, b"99:1/101"), (4, b"99:1/101 5ce1e0a2"),
          (2000, b"VELTRIN: WITHDRAW time=2026-12-24T08:00:00Z of=99:1/101%200caa3000")],
         b"withdrawn\r", 0x02000000),
    ]))
    write("net_config", "every_key",
          b"; wall network\naddress = 99:1/101\narea = VLTWALL\ntag = AAA\ninbound = in\n"
          b"toss = crashmail toss\njam = jam/vltwall\nmoderators = 99:1/1 99:1/2\n")

    write("net_state", "state_and_ids",
          b'2026-12-26T02:07:03Z exported_bytes="188" packet_serial="1798250824" '
          b'last_export="2026-12-26T02:07:03Z" last_export_count="2" last_import="" '
          b'last_import_count="0" jam_highest="0" last_toss_end="1798250823" '
          b'last_packet="/var/spool/ftn/local/6b2f2148.pkt" last_error="the toss \\"x\\" failed"\n'
          b'id msgid="99:1/102 0000beef" crc="1234abcd" state="shown"\n'
          b'id msgid="99:1/103 00c0ffee" crc="" state="withdrawn"\n')

    write("liner_editor", "colours_and_backspace",
          DEFAULT_NUMBERS + b"Hi\xc8\xc8!\x08\x08\xc9ok\x1b\x7f\x03\r")
    write("liner_editor", "long_liner",
          bytes([11, 24, 11, 1, 23, 25, 23, 5, 23, 23, 24, 30, 24, 25, 24, 18, 15, 4, 15, 7,
                 12, 10, 255, 20]) + b"x\xc8" * 200 + b"\x08" * 30)

    write("edit_field", "number_field", b"\x00\x0211\x00\x08\x0857a\r")
    write("edit_field", "path_field", b"\x18\x07C:\\BBS\\\x01\x08\x08WALL\\\x01\x1b")

    # The first byte picks the rules: bits 0-1 which words are options, bit 2
    # "--" ends them, bit 3 the first word ends them; the words are cut at NUL.
    write("command_line", "door_like",
          b"\x0c--wait=30\x00--data\x00/bbs/log\x00-h\x00--\x00--odd\x00--plain\x00extra")
    write("command_line", "tool_like", b"\x05--data=/w\x00remove\x00-\x00--port\x0065535\x00--\x00-h")
    write("command_line", "options_only", b"\x03--port\x000\x00--plain=1\x00--wait")


main()
