// The toolbar's buttons for the keyboard and for assistive technology: one
// transparent element with role "button" laid over each button that shows,
// which the mouse passes through (pointer-events: none) to the canvas and
// the toolbar's own hit testing. One tab stop (a roving tabindex): Left and
// Right move the focus among the buttons, wrapping, Home and End go to the
// first and the last; Space or Enter held down on an enabled button is a
// press, released when the key comes up or the focus leaves.
const NAVIGATION = new Set(['ArrowLeft', 'ArrowRight', 'Home', 'End']);
const ACTIVATION = new Set([' ', 'Enter']);

export class ButtonOverlay {
  #container;
  #actions;
  #items = []; // {rect, node}, left to right
  #tabStop = null; // the child element whose button takes the tab stop
  #heldKey = null;

  // `actions.press(rect)` starts a press (false if it cannot start now),
  // `actions.release()` ends it over the button, `actions.cancel()` away.
  constructor(container, actions) {
    this.#container = container;
    this.#actions = actions;
    container.addEventListener('keydown', (event) => this.#keyDown(event));
    container.addEventListener('keyup', (event) => this.#keyUp(event));
    container.addEventListener('focusin', (event) => {
      const item = this.#items.find((i) => i.node === event.target);
      if (item) this.#setTabStop(item.rect.record.element);
    });
    container.addEventListener('focusout', () => this.#cancelKey());
  }

  // Lays the buttons out anew: `rects` from layout.js, each with the
  // button's `state` ({enabled, checked, indeterminate, ...}), in toolbar
  // pixels of `cssPixel` CSS pixels each.
  update(rects, cssPixel) {
    const focused = this.#items.find((i) => i.node === this.#activeNode());
    const stopWas = this.#items.findIndex((i) => i.rect.record.element === this.#tabStop);
    const old = new Map(this.#items.map((i) => [i.rect.record.element, i.node]));
    this.#items = rects.map((rect) => {
      const node = old.get(rect.record.element) ?? this.#newNode();
      old.delete(rect.record.element);
      this.#describe(node, rect, cssPixel);
      return { rect, node };
    });
    for (const node of old.values()) node.remove();
    this.#items.forEach(({ node }, index) => {
      if (this.#container.children[index] !== node) {
        this.#container.insertBefore(node, this.#container.children[index] ?? null);
      }
    });

    const elements = this.#items.map((i) => i.rect.record.element);
    if (!elements.includes(this.#tabStop)) {
      // The button now where the tab stop was, else the last or the first.
      this.#tabStop = elements[Math.max(0, Math.min(stopWas, elements.length - 1))] ?? null;
    }
    this.#setTabStop(this.#tabStop);
    // Moved or removed, the focused button hands the focus on.
    if (focused && this.#activeNode() !== focused.node) {
      const item = this.#items.find((i) => i.rect.record.element === focused.rect.record.element) ??
                   this.#items.find((i) => i.rect.record.element === this.#tabStop);
      item?.node.focus({ preventScroll: true });
    }
  }

  // Forgets a key press without ending it: the press has been dealt with.
  forgetKey() {
    this.#heldKey = null;
  }

  #newNode() {
    const node = document.createElement('div');
    node.className = 'button';
    node.setAttribute('role', 'button');
    return node;
  }

  #describe(node, rect, cssPixel) {
    const { record, state } = rect;
    node.setAttribute('aria-label', record.label);
    if (record.kind === 'check' || record.kind === 'group') {
      node.setAttribute('aria-pressed',
                        state.indeterminate ? 'mixed' : state.checked ? 'true' : 'false');
    } else {
      node.removeAttribute('aria-pressed');
    }
    if (state.enabled) node.removeAttribute('aria-disabled');
    else node.setAttribute('aria-disabled', 'true');
    node.style.left = `${rect.x * cssPixel}px`;
    node.style.top = `${rect.y * cssPixel}px`;
    node.style.width = `${rect.width * cssPixel}px`;
    node.style.height = `${rect.height * cssPixel}px`;
  }

  #activeNode() {
    return this.#container.getRootNode().activeElement;
  }

  #setTabStop(element) {
    this.#tabStop = element;
    for (const { rect, node } of this.#items) {
      node.tabIndex = rect.record.element === element ? 0 : -1;
    }
  }

  #keyDown(event) {
    const index = this.#items.findIndex((i) => i.node === event.target);
    if (index < 0 || event.altKey || event.ctrlKey || event.metaKey) return;
    if (NAVIGATION.has(event.key)) {
      event.preventDefault();
      if (this.#heldKey) return;
      const last = this.#items.length - 1;
      const target = { ArrowLeft: index === 0 ? last : index - 1,
                       ArrowRight: index === last ? 0 : index + 1, Home: 0, End: last }[event.key];
      this.#items[target].node.focus();
    } else if (ACTIVATION.has(event.key)) {
      event.preventDefault();
      const { rect } = this.#items[index];
      if (event.repeat || this.#heldKey || !rect.state.enabled) return;
      if (this.#actions.press(rect)) this.#heldKey = event.key;
    }
  }

  #keyUp(event) {
    if (event.key !== this.#heldKey) return;
    event.preventDefault();
    this.#heldKey = null;
    this.#actions.release();
  }

  #cancelKey() {
    if (!this.#heldKey) return;
    this.#heldKey = null;
    this.#actions.cancel();
  }
}
