// The window's menu bar, built item by item as the core walks the menus
// (a parent before its items, items in their order), and worked by the
// mouse, a pen or a finger and from the keyboard as a desktop menu bar is.
// The bar is one Tab stop; the arrows move inside it.
'use strict';

// The bar in `bar`. run(item) is called for a chosen item; blocked()
// answers true while a box keeps the menus shut; leave() takes the focus
// off the bar once the keyboard is done with it.
function komayukiMenubar(bar, run, blocked, leave) {
  // Active while a menu is open or the bar is lit from the keyboard. path:
  // the open menus, outermost first; lit: the highlighted item.
  const menu = {
    items: new Map(),  // id -> {id, parent, hasSubmenu, children, el, mark, list}
    top: [],           // the bar's items in order
    active: false,
    path: [],
    lit: null,

    add(id, caption, parent, hasSubmenu) {
      const owner = parent === 0 ? null : this.items.get(parent);
      if (parent !== 0 && (!owner || !owner.list)) return;
      const entry = { id, parent, hasSubmenu, children: [] };
      const el = document.createElement('div');
      el.setAttribute('role', 'menuitem');
      el.id = `menu-item-${id}`;
      el.dataset.item = String(id);
      const captionEl = document.createElement('span');
      captionEl.className = 'caption';
      captionEl.textContent = caption;
      if (parent === 0) {
        el.className = 'bar-item';
        el.appendChild(captionEl);
      } else {
        el.className = 'menu-item';
        const line = document.createElement('div');
        line.className = 'line';
        entry.mark = document.createElement('span');
        entry.mark.className = 'mark';
        const arrow = document.createElement('span');
        arrow.className = 'arrow';
        if (hasSubmenu) arrow.textContent = '▶';
        line.append(entry.mark, captionEl, arrow);
        el.appendChild(line);
      }
      if (hasSubmenu) {
        el.setAttribute('aria-haspopup', 'menu');
        entry.list = document.createElement('div');
        entry.list.className = 'menu';
        entry.list.setAttribute('role', 'menu');
        el.appendChild(entry.list);
      }
      entry.el = el;
      (owner ? owner.list : bar).appendChild(el);
      (owner ? owner.children : this.top).push(entry);
      this.items.set(id, entry);

      // A finger's pointer stays on the item it went down on, so a tap
      // opens a menu or chooses an item where it lands.
      el.addEventListener('pointerdown', (e) => {
        e.stopPropagation();
        e.preventDefault();
        if (e.button === 0 && !blocked()) this.pressed(entry);
      });
      el.addEventListener('pointerup', (e) => {
        e.stopPropagation();
        if (e.button === 0 && parent !== 0 && !hasSubmenu && this.active) this.run(entry);
      });
      el.addEventListener('pointerover', (e) => {
        e.stopPropagation();
        if (e.pointerType !== 'touch') this.hovered(entry);
      });
      // No focus or selection from a press on the bar.
      el.addEventListener('mousedown', (e) => e.preventDefault());
    },

    check(id) {
      const entry = this.items.get(id);
      if (!entry || !entry.mark) return;
      entry.mark.textContent = '✓';
      entry.el.setAttribute('aria-checked', 'true');
      entry.el.classList.add('checked');
    },

    show() {
      for (const entry of this.items.values()) {
        const open = this.path.includes(entry);
        entry.el.classList.toggle('open', open);
        entry.el.classList.toggle('lit', entry === this.lit || (entry.parent === 0 && open));
        if (entry.list) entry.el.setAttribute('aria-expanded', String(open));
      }
      const lit = this.lit || this.path[this.path.length - 1];
      if (lit) bar.setAttribute('aria-activedescendant', lit.el.id);
      else bar.removeAttribute('aria-activedescendant');
    },

    // The bar lit from the keyboard, its first item highlighted.
    light() {
      this.active = true;
      this.path = [];
      this.lit = this.top[0] || null;
      this.show();
    },

    closeAll() {
      this.active = false;
      this.path = [];
      this.lit = null;
      this.show();
    },

    // The open menus that hold entry, and entry's own when it has one.
    pathTo(entry) {
      const path = entry.hasSubmenu ? [entry] : [];
      for (let p = this.items.get(entry.parent); p; p = this.items.get(p.parent)) path.unshift(p);
      return path;
    },

    pressed(entry) {
      if (entry.parent === 0) {
        if (!entry.hasSubmenu) {
          this.run(entry);
        } else if (this.path[0] === entry) {
          this.closeAll();
        } else {
          this.active = true;
          this.path = [entry];
          this.lit = null;
          this.show();
        }
      } else if (entry.hasSubmenu) {
        this.path = this.pathTo(entry);
        this.lit = entry;
        this.show();
      }
    },

    hovered(entry) {
      if (!this.active) return;
      if (entry.parent === 0 && this.path[0] === entry) return;
      this.path = entry.parent === 0 && !entry.hasSubmenu ? [] : this.pathTo(entry);
      this.lit = entry.parent === 0 && entry.hasSubmenu ? null : entry;
      this.show();
    },

    run(entry) {
      this.closeAll();
      if (document.activeElement === bar) leave();
      run(entry.id);
    },

    // Opens entry's menu from the keyboard, its first item lit.
    descend(entry) {
      this.path = this.pathTo(entry);
      this.lit = entry.children[0] || null;
    },

    along(step) {
      const current = this.path[0] || this.lit;
      const at = this.top.indexOf(current);
      const next = this.top[(at + step + this.top.length) % this.top.length];
      if (next.hasSubmenu) {
        this.descend(next);
      } else {
        this.path = [];
        this.lit = next;
      }
    },

    // Answers true when the key was the menu's; the core opens the bar.
    key(e) {
      if (!this.active) return false;
      const last = this.path[this.path.length - 1];
      const lit = this.lit;
      switch (e.key) {
        case 'Escape':
          if (this.path.length > 1) {
            this.lit = this.path.pop();
          } else {
            this.closeAll();
            if (document.activeElement === bar) leave();
          }
          break;
        case 'ArrowDown':
        case 'ArrowUp': {
          if (!last) {
            if (lit && lit.hasSubmenu) this.descend(lit);
            break;
          }
          const list = last.children;
          if (list.length === 0) break;
          const step = e.key === 'ArrowDown' ? 1 : -1;
          const at = list.indexOf(lit);
          const from = at < 0 ? (step > 0 ? -1 : 0) : at;
          this.lit = list[(from + step + list.length) % list.length];
          break;
        }
        case 'ArrowRight':
          if (lit && lit.hasSubmenu && last && lit.parent === last.id) {
            this.descend(lit);
          } else {
            this.along(1);
          }
          break;
        case 'ArrowLeft':
          if (this.path.length > 1) {
            this.lit = this.path.pop();
          } else {
            this.along(-1);
          }
          break;
        case 'Enter':
        case ' ':
          if (!lit) {
            if (last) this.lit = last.children[0] || null;
          } else if (lit.hasSubmenu) {
            this.descend(lit);
          } else {
            this.run(lit);
            return true;
          }
          break;
        default:
          return false;
      }
      this.show();
      return true;
    },
  };

  // Tab onto the bar lights it; leaving it closes its menus.
  bar.addEventListener('focus', () => {
    if (!menu.active && !blocked()) menu.light();
  });
  bar.addEventListener('blur', () => {
    if (menu.active) menu.closeAll();
  });

  // A press anywhere but the menu bar closes an open menu and goes no
  // further, as on the desktop.
  window.addEventListener(
    'pointerdown',
    (e) => {
      if (!menu.active || bar.contains(e.target)) return;
      menu.closeAll();
      e.stopPropagation();
      e.preventDefault();
    },
    true,
  );
  return menu;
}
