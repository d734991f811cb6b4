// Opens a page in Debian's chromium, headless, takes a screenshot and prints
// the pixels down the middle of one cell column, from the top of one row to
// the bottom of another, so a test can see whether glyphs of adjacent rows
// touch as they do on a text screen.
//   node page_column.mjs PAGE.html COL FIRST_ROW LAST_ROW
// Output lines: pixel Y R G B
import { launchChromium } from "./headless.mjs";
import { pathToFileURL } from "node:url";
import { inflateSync } from "node:zlib";

const [pagePath, col, firstRow, lastRow] = process.argv.slice(2);
const pageUrl = pathToFileURL(pagePath).href;

// The PNG a screenshot gives, decoded to rows of RGB: 8-bit RGB or RGBA,
// non-interlaced, with the five per-row filters.
function decodePng(png) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error("unexpected PNG layout");
    } else if (type === "IDAT") data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c)
        ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      line[i] = (line[i] + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
    }
    rows.push(line);
    previous = line;
  }
  return { width, channels, rows };
}

const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
  await page.goto(pageUrl, { waitUntil: "load" });
  await page.evaluate(() => document.fonts.ready);
  const box = await page.evaluate((col, first, last) => {
    const rows = [...document.querySelectorAll(".row")];
    const top = rows[first - 1].getBoundingClientRect().top;
    const bottom = rows[last - 1].getBoundingClientRect().bottom;
    let n = 0;
    for (const span of rows[first - 1].querySelectorAll("span")) {
      const text = span.firstChild;
      if (!text) continue;
      if (n + text.data.length >= col) {
        const range = document.createRange();
        range.setStart(text, col - 1 - n);
        range.setEnd(text, col - n);
        const r = range.getBoundingClientRect();
        return { x: r.left + r.width / 2, top, bottom };
      }
      n += text.data.length;
    }
    return null;
  }, Number(col), Number(firstRow), Number(lastRow));
  const { channels, rows } = decodePng(Buffer.from(await page.screenshot({ type: "png" })));
  const x = Math.floor(box.x);
  const out = [];
  for (let y = Math.round(box.top); y < Math.round(box.bottom); y++) {
    const p = rows[y].subarray(x * channels, x * channels + 3);
    out.push(`pixel ${y} ${p[0]} ${p[1]} ${p[2]}`);
  }
  process.stdout.write(out.join("\n") + "\n");
} finally {
  await browser.close();
}
