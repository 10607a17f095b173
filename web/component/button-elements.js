// <kex-button> and <kex-separator>: records of the <kex-toolbar> they sit
// in, which reads their attributes; they show nothing by themselves. Their
// properties reflect the attributes.

function reflectText(prototype, name) {
  Object.defineProperty(prototype, name, {
    get() { return this.getAttribute(name) ?? ''; },
    set(value) { this.setAttribute(name, String(value)); },
  });
}

function reflectNumber(prototype, name, fallback) {
  Object.defineProperty(prototype, name, {
    get() {
      const value = Number(this.getAttribute(name) ?? fallback);
      return Number.isInteger(value) ? value : fallback;
    },
    set(value) { this.setAttribute(name, String(value)); },
  });
}

function reflectFlag(prototype, name) {
  Object.defineProperty(prototype, name, {
    get() { return this.hasAttribute(name); },
    set(value) { this.toggleAttribute(name, Boolean(value)); },
  });
}

export class KexButtonElement extends HTMLElement {
  get type() {
    const type = this.getAttribute('type');
    return type === 'check' || type === 'group' ? type : 'button';
  }

  set type(value) { this.setAttribute('type', String(value)); }
}
reflectNumber(KexButtonElement.prototype, 'command', 0);
reflectNumber(KexButtonElement.prototype, 'glyph', 0);
for (const name of ['icon', 'label']) reflectText(KexButtonElement.prototype, name);
// `hidden` is every element's own.
for (const name of ['checked', 'disabled', 'indeterminate']) {
  reflectFlag(KexButtonElement.prototype, name);
}

export class KexSeparatorElement extends HTMLElement {}
reflectNumber(KexSeparatorElement.prototype, 'width', 8);
