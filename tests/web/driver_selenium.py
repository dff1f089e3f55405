# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Chromium and WebKitGTK, through their own WebDriver servers.
import shutil

from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from common import Between
from driver_base import Page


class SeleniumPage(Page):
    """Chromium and WebKitGTK, through their own WebDriver servers."""

    @staticmethod
    def left_page(error):
        """A script cut short by the page it ran in going away (Chromium: "document unloaded",
        WebKit: "Callback was not called before the unload event")."""
        message = str(error).lower()
        return "unload" in message or "navigat" in message

    def answer(self, call, *args):
        """A script's answer; a page gone or a browser too busy to answer in time is Between."""
        try:
            return call(*args)
        except TimeoutException as error:
            raise Between(f"a busy browser: {error.msg}") from None  # asked again while a wait lasts
        except WebDriverException as error:
            if self.left_page(error):
                raise Between() from None
            raise

    def js(self, script, *args):
        return self.answer(self.driver.execute_script, script, *args)

    def js_promise(self, expression):
        return self.answer(self.driver.execute_async_script,
                           f"const done = arguments[arguments.length - 1]; ({expression}).then(done, e => done(String(e)));")

    def navigate(self, address):
        self.driver.get("about:blank")
        self.driver.get(address)

    def screenshot_png(self):
        return self.driver.get_screenshot_as_png()

    def press_at(self, x, y, count=1):
        builder = ActionBuilder(self.driver)
        builder.pointer_action.move_to_location(int(x), int(y))
        for _ in range(count):
            builder.pointer_action.click()
        builder.perform()

    def click(self, selector):
        self.driver.find_element(By.CSS_SELECTOR, selector).click()

    def key(self, name):
        self.driver.switch_to.active_element.send_keys({"Escape": Keys.ESCAPE, "Tab": Keys.TAB}[name])

    def tabs(self):
        return self.driver.window_handles

    def switch_to_new_tab(self):
        self.driver.switch_to.window(next(h for h in self.driver.window_handles if h != self.home))

    def close_tab(self):
        """Closes the tab in front, back to the game's."""
        self.driver.close()
        self.driver.switch_to.window(self.home)

    def url(self):
        return self.driver.current_url

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)
