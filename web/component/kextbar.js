// The KEXTBAR toolbar as web components. Importing this module defines
// <kex-toolbar>, <kex-button> and <kex-separator> (README.md).
import { KexButtonElement, KexSeparatorElement } from './button-elements.js';
import { KexToolbarElement } from './toolbar-element.js';

export { ICONS } from './icons.js';
export { KexButtonElement, KexSeparatorElement, KexToolbarElement };

const ELEMENTS = {
  'kex-toolbar': KexToolbarElement,
  'kex-button': KexButtonElement,
  'kex-separator': KexSeparatorElement,
};
for (const [name, element] of Object.entries(ELEMENTS)) {
  if (!customElements.get(name)) customElements.define(name, element);
}
