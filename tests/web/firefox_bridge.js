// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Firefox for the page's tests: Debian has no geckodriver, and Firefox speaks WebDriver BiDi
// itself, which puppeteer-core drives. One JSON request a line on stdin, one JSON answer a line
// on stdout ({ok: value} or {error: message}), in order.
// usage: PUPPETEER=…/node_modules/puppeteer-core node firefox_bridge.js RATIO PORT
"use strict";
const readline = require("readline");
const puppeteer = require(process.env.PUPPETEER);

const ratio = Number(process.argv[2] || 1);
const port = Number(process.argv[3]);
let browser, page;
const errors = [];

function watch(tab) {
  tab.on("console", message => {
    if (message.type() === "error")
      errors.push(message.text());
  });
  tab.on("pageerror", error => errors.push(String(error && error.message || error)));
}

async function tabs() {
  return (await browser.pages()).filter(tab => !tab.isClosed());
}

const requests = {
  async start() {
    browser = await puppeteer.launch({
      browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
      // The popup blocker stays on, as a player has it.
      // The web page's host reaches the test's server, through it as the proxy; 127.0.0.1 directly.
      extraPrefsFirefox: {
        "browser.shell.checkDefaultBrowser": false, "network.dns.disablePrefetch": true,
        "network.proxy.type": 1, "network.proxy.http": "127.0.0.1", "network.proxy.http_port": port,
        "network.proxy.no_proxies_on": "", "network.proxy.allow_hijacking_localhost": false,
        // The web page is asked for as it is written, http: (no server here speaks https).
        "dom.security.https_first": false, "dom.security.https_first_pbm": false,
      },
    });
    page = (await tabs())[0] || await browser.newPage();
    watch(page);
    browser.on("targetcreated", async target => {
      const tab = await target.page();
      if (tab)
        watch(tab);
    });
    await page.setViewport({ width: 800, height: 700, deviceScaleFactor: ratio });
    return true;
  },
  // Navigation returns at once: a case watches the page while a file is still coming.
  async go({ url }) {
    if (url.startsWith("file:")) // a page may not send the browser to a folder
      return !!await page.goto(url);
    await page.goto("about:blank");
    await page.evaluate(address => { location.href = address; }, url);
    return true;
  },
  // Navigation that returns once the page is loaded (the clean slate between cases): Firefox's
  // own navigation, which a busy machine does not lose as it now and then lost an address set by
  // a script.
  async load({ url }) {
    await page.goto(url, { timeout: 20000 });
    return true;
  },
  async js({ script, args }) {
    return await page.evaluate(`(function () { ${script} }).apply(null, ${JSON.stringify(args)})`);
  },
  async shot() {
    return await page.screenshot({ encoding: "base64" });
  },
  async viewport({ width, height, scale }) {
    await page.setViewport({ width, height, deviceScaleFactor: scale });
    return true;
  },
  async click({ x, y, count }) {
    await page.mouse.click(x, y, { count });
    return true;
  },
  async clickOn({ selector }) {
    await page.click(selector);
    return true;
  },
  async key({ key }) {
    await page.keyboard.press(key);
    return true;
  },
  async keyDown({ key }) {
    await page.keyboard.down(key);
    return true;
  },
  // Pressed again while down: WebDriver marks it a repeat.
  async hold({ key, repeats }) {
    for (let press = 0; press <= repeats; ++press)
      await page.keyboard.down(key);
    await page.keyboard.up(key);
    return true;
  },
  async keyUp({ key }) {
    await page.keyboard.up(key);
    return true;
  },
  async tabs() {
    return (await tabs()).map(tab => tab.url());
  },
  async tab({ index }) {
    page = (await tabs())[index];
    await page.bringToFront();
    return page.url();
  },
  async closeTab() {
    await page.close();
    page = (await tabs())[0];
    await page.bringToFront();
    return true;
  },
  async consoleErrors() {
    return errors.splice(0);
  },
  async beforeEveryDocument({ source }) {
    await page.evaluateOnNewDocument(source);
    return true;
  },
  async quit() {
    await browser.close();
    return true;
  },
};

const lines = readline.createInterface({ input: process.stdin });
let queue = Promise.resolve();
lines.on("line", line => {
  queue = queue.then(async () => {
    const request = JSON.parse(line);
    let answer;
    try {
      answer = { ok: await requests[request.op](request) };
    } catch (error) {
      answer = { error: String(error && error.message || error) };
    }
    process.stdout.write(JSON.stringify(answer === undefined ? { ok: null } : answer) + "\n");
  });
});
lines.on("close", () => queue.then(() => browser && browser.close()).then(() => process.exit(0)));
