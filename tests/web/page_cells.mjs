// Opens a page in Debian's chromium, headless, and prints what it laid out:
// for each of the page's rows its box, and for each character its box and
// the colours the browser computed for it. Any request the page makes beyond
// its own file is printed too, so a page that fetches something is caught.
//   node page_cells.mjs PAGE.html
// Output lines:
//   row ROW TOP HEIGHT
//   cell ROW COL CODEPOINT LEFT WIDTH FG_R FG_G FG_B BG_R BG_G BG_B
//   request URL
import { launchChromium } from "./headless.mjs";
import { pathToFileURL } from "node:url";

const pageUrl = pathToFileURL(process.argv[2]).href;
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(false);  // the page has no scripts; this proves it needs none
  await page.setRequestInterception(true);
  const requests = [];
  // The page's own file and what it embeds (data: URLs) load; anything else
  // is an outside request, refused and printed.
  const own = (url) => url === pageUrl || url.startsWith("data:");
  page.on("request", (request) => {
    if (!own(request.url())) requests.push(request.url());
    own(request.url()) ? request.continue() : request.abort();
  });
  await page.goto(pageUrl, { waitUntil: "load" });
  await page.evaluate(() => document.fonts.ready);
  const rows = await page.evaluate(() => {
    const rgb = (text) => (text.match(/\d+/g) || []).slice(0, 3).map(Number);
    return [...document.querySelectorAll(".row")].map((row) => {
      const box = row.getBoundingClientRect();
      const cells = [];
      for (const span of row.querySelectorAll("span")) {
        const style = getComputedStyle(span);
        const text = span.firstChild;
        if (!text) continue;
        for (let i = 0; i < text.data.length; i++) {
          const range = document.createRange();
          range.setStart(text, i);
          range.setEnd(text, i + 1);
          const r = range.getBoundingClientRect();
          cells.push([text.data.codePointAt(i), r.left - box.left, r.width,
                      ...rgb(style.color), ...rgb(style.backgroundColor)]);
        }
      }
      return { top: box.top, height: box.height, cells };
    });
  });
  const out = [];
  rows.forEach((row, r) => {
    out.push(`row ${r + 1} ${row.top} ${row.height}`);
    row.cells.forEach((cell, c) => out.push(`cell ${r + 1} ${c + 1} ${cell.join(" ")}`));
  });
  for (const url of requests) out.push(`request ${url}`);
  process.stdout.write(out.join("\n") + "\n");
} finally {
  await browser.close();
}
