// phone.mjs: Debian's Chromium, headless, drawing through SwiftShader, with a browser context
// that looks like the phone the browser scripts play on: 390x844 CSS pixels at a pixel
// ratio of 3, touch only.
import { chromium } from 'playwright-core';

export const phone = { width: 390, height: 844, dpr: 3 };

export async function launchPhone() {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.dpr, isMobile: true, hasTouch: true,
  });
  return { browser, context };
}
