// The HTML box editor's side in the page. It runs in a world of its own, apart from the
// box's HTML (whose scripts never run), edits the document with execCommand where the
// engine offers a command and with plain DOM operations where it does not (comments,
// table rows, columns and cells), and reports the editing state as one console line.
(function () {
    'use strict';
    if (window.brevora)
        return;

    var STATE = '\u0001brevora-state ';
    var doctype = '';
    var saved = null; // the last selection inside the body
    var reportQueued = false;
    var framed = false;

    // The paragraph styles the editor offers, with the element each one makes.
    var STYLES = [
        ['Normal', 'p'], ['Formatted', 'pre'], ['Address', 'address'],
        ['Heading 1', 'h1'], ['Heading 2', 'h2'], ['Heading 3', 'h3'],
        ['Heading 4', 'h4'], ['Heading 5', 'h5'], ['Heading 6', 'h6'],
        ['Numbered List', 'ol'], ['Bulleted List', 'ul'],
        ['Definition Term', 'dt'], ['Definition', 'dd']
    ];

    function inBody(node) {
        return !!(node && document.body && document.body.contains(node));
    }
    function currentRange() {
        var s = getSelection();
        return s.rangeCount ? s.getRangeAt(0) : null;
    }
    function elementOf(node) {
        return node && node.nodeType === 1 ? node : node && node.parentElement;
    }
    function closest(selector) {
        var r = currentRange();
        if (!r || !inBody(r.startContainer))
            return null;
        var e = elementOf(r.startContainer);
        var found = e && e.closest(selector);
        return found && inBody(found) && found !== document.body ? found : null;
    }
    // The element the selection holds whole (a picture clicked on), or null.
    function selectedElement() {
        var r = currentRange();
        if (!r || r.startContainer !== r.endContainer || r.startContainer.nodeType !== 1)
            return null;
        if (r.endOffset - r.startOffset !== 1)
            return null;
        var e = r.startContainer.childNodes[r.startOffset];
        return e && e.nodeType === 1 ? e : null;
    }
    function selectedPicture() {
        var e = selectedElement();
        return e && e.tagName === 'IMG' ? e : null;
    }
    function select(range) {
        var s = getSelection();
        s.removeAllRanges();
        s.addRange(range);
        saved = range.cloneRange();
    }
    function caretAtEnd() {
        var r = document.createRange();
        r.selectNodeContents(document.body);
        r.collapse(false);
        select(r);
    }
    // Focus, and the selection the editor had when it lost it.
    function restore() {
        window.focus();
        var r = currentRange();
        if (r && inBody(r.startContainer))
            return;
        if (saved && inBody(saved.startContainer))
            select(saved.cloneRange());
        else
            caretAtEnd();
    }

    function paragraphStyle() {
        var list = closest('ol,ul');
        var block = closest('p,pre,address,h1,h2,h3,h4,h5,h6,dt,dd,li');
        var tag = block ? block.tagName.toLowerCase() : 'p';
        if (tag === 'li' && list)
            tag = list.tagName.toLowerCase();
        for (var i = 0; i < STYLES.length; ++i)
            if (STYLES[i][1] === tag)
                return STYLES[i][0];
        return 'Normal';
    }

    function state() {
        var r = currentRange();
        var inside = r && inBody(r.startContainer);
        var q = function (name) {
            try { return inside && document.queryCommandState(name); } catch (e) { return false; }
        };
        var font = '';
        var size = 0;
        if (inside) {
            font = String(document.queryCommandValue('fontName') || '').split(',')[0].replace(/["']/g, '').trim();
            size = parseInt(document.queryCommandValue('fontSize'), 10) || 0;
        }
        var justification = q('justifyLeft') ? 1 : q('justifyCenter') ? 2 : q('justifyRight') ? 3 : q('justifyFull') ? 4 : 0;
        return {
            fontName: font,
            fontSize: size,
            bold: q('bold'),
            italic: q('italic'),
            underline: q('underline'),
            paragraphStyle: inside ? paragraphStyle() : '',
            paragraphStyles: STYLES.map(function (s) { return s[0]; }),
            justification: justification,
            textSelected: !!(inside && !r.collapsed && String(getSelection()).length > 0),
            pictureSelected: !!selectedPicture(),
            linkSelected: !!closest('a[href]'),
            tableSelected: !!closest('table'),
            cellSelected: !!closest('td,th')
        };
    }

    function report() {
        if (reportQueued)
            return;
        reportQueued = true;
        Promise.resolve().then(function () {
            reportQueued = false;
            console.log(STATE + JSON.stringify(state()));
        });
    }

    // An empty cell holds a line break, the editing engine's own placeholder, which typing
    // replaces. A cell that holds nothing but a no-break space (as older tables do) gets
    // the placeholder when the caret enters it, so no stray space stays beside the text.
    var EMPTY_CELL = '<br>';
    function clearPlaceholder(r) {
        if (!r || !r.collapsed)
            return false;
        var cell = elementOf(r.startContainer);
        cell = cell && cell.closest('td,th');
        if (!cell || cell.childNodes.length !== 1 || cell.firstChild.nodeType !== Node.TEXT_NODE
            || cell.firstChild.data !== '\u00a0')
            return false;
        cell.innerHTML = EMPTY_CELL;
        caretIn(cell);
        return true;
    }

    document.addEventListener('selectionchange', function () {
        var r = currentRange();
        if (r && inBody(r.startContainer)) {
            if (clearPlaceholder(r))
                r = currentRange();
            saved = r.cloneRange();
        }
        report();
    });
    document.addEventListener('input', report, true);
    document.addEventListener('keydown', function (e) {
        if (e.isComposing || e.ctrlKey || e.altKey || e.metaKey)
            return;
        // Enter breaks the line instead of starting a paragraph.
        if (e.key === 'Enter') {
            e.preventDefault();
            document.execCommand('insertLineBreak');
        }
        // Tab and Shift+Tab in a table go from cell to cell; Tab in the last cell adds a row.
        if (e.key === 'Tab' && nextCell(e.shiftKey)) {
            e.preventDefault();
            report();
        }
    }, true);

    // Attributes are written in this order, whatever order they arrive in.
    var ORDER = ['data', 'type', 'name', 'value', 'size', 'href', 'src', 'alt', 'width', 'height', 'border', 'align'];
    function ordered(attributes) {
        return Object.keys(attributes).sort(function (a, b) {
            var i = ORDER.indexOf(a), j = ORDER.indexOf(b);
            return (i < 0 ? ORDER.length : i) - (j < 0 ? ORDER.length : j) || (a < b ? -1 : a > b ? 1 : 0);
        });
    }
    // Builds markup from an element name and attributes, with every value escaped.
    function markup(tag, attributes, text) {
        var e = document.createElement(tag);
        ordered(attributes).forEach(function (name) {
            if (attributes[name] !== '' && attributes[name] !== null && attributes[name] !== undefined)
                e.setAttribute(name, attributes[name]);
        });
        if (text)
            e.textContent = text;
        return e.outerHTML;
    }
    function setAttributes(e, attributes) {
        ordered(attributes).forEach(function (name) {
            var v = attributes[name];
            if (v === '' || v === null || v === undefined || v === false)
                e.removeAttribute(name);
            else
                e.setAttribute(name, v === true ? '' : String(v));
        });
    }
    function insertHtml(html) {
        restore();
        document.execCommand('insertHTML', false, html);
        report();
        return true;
    }

    // --- tables ----------------------------------------------------------------------------

    function span(n) {
        return Math.max(1, n | 0);
    }
    // The table as a grid: grid[row][column] is the cell that covers the place.
    function grid(table) {
        var rows = table.rows;
        var g = [];
        for (var r = 0; r < rows.length; ++r)
            g[r] = g[r] || [];
        for (var r = 0; r < rows.length; ++r) {
            var c = 0;
            var cells = rows[r].cells;
            for (var k = 0; k < cells.length; ++k) {
                var td = cells[k];
                while (g[r][c])
                    ++c;
                for (var i = 0; i < span(td.rowSpan) && r + i < rows.length; ++i)
                    for (var j = 0; j < span(td.colSpan); ++j)
                        g[r + i][c + j] = td;
                c += span(td.colSpan);
            }
        }
        return g;
    }
    function width(g) {
        var w = 0;
        for (var r = 0; r < g.length; ++r)
            w = Math.max(w, g[r].length);
        return w;
    }
    function place(g, td) {
        for (var r = 0; r < g.length; ++r)
            for (var c = 0; c < g[r].length; ++c)
                if (g[r][c] === td)
                    return { row: r, column: c };
        return null;
    }
    function newCell() {
        var td = document.createElement('td');
        td.innerHTML = EMPTY_CELL;
        return td;
    }
    // The cells of a table in reading order, without those of tables inside it.
    function cellsOf(table) {
        var cells = [];
        for (var r = 0; r < table.rows.length; ++r)
            for (var k = 0; k < table.rows[r].cells.length; ++k)
                cells.push(table.rows[r].cells[k]);
        return cells;
    }
    // Selects the contents of the cell after (or before) the one at the caret; after the
    // last cell a row is added first. False when the caret is in no cell.
    function nextCell(backwards) {
        var cell = closest('td,th');
        var table = cell && cell.closest('table');
        if (!table)
            return false;
        var cells = cellsOf(table);
        var i = cells.indexOf(cell) + (backwards ? -1 : 1);
        if (i < 0)
            return true;
        if (i >= cells.length) {
            var g = grid(table);
            addRowAfter(table, g, g.length - 1);
            cells = cellsOf(table);
            if (i >= cells.length)
                return true;
        }
        var r = document.createRange();
        r.selectNodeContents(cells[i]);
        select(r);
        return true;
    }
    // Puts a cell into a row where the grid's column lies.
    function putCell(g, table, r, column, td) {
        var row = table.rows[r];
        var before = null;
        for (var k = 0; k < row.cells.length; ++k) {
            var p = place(g, row.cells[k]);
            if (p && p.row === r && p.column > column) {
                before = row.cells[k];
                break;
            }
        }
        row.insertBefore(td, before);
    }
    function dropIfEmpty(table) {
        for (var r = table.rows.length - 1; r >= 0; --r)
            if (table.rows[r].cells.length === 0)
                table.rows[r].remove();
        if (table.rows.length === 0)
            table.remove();
    }
    function addRowAfter(table, g, after) {
        var w = width(g);
        var tr = document.createElement('tr');
        var grown = [];
        for (var c = 0; c < w; ++c) {
            var above = after >= 0 ? g[after][c] : null;
            var p = above && place(g, above);
            if (above && p.row + span(above.rowSpan) - 1 > after) {
                if (grown.indexOf(above) < 0) {
                    above.rowSpan = span(above.rowSpan) + 1;
                    grown.push(above);
                }
            } else {
                tr.appendChild(newCell());
            }
        }
        var ref = after >= 0 ? table.rows[after] : table.rows[0];
        if (after >= 0)
            ref.parentNode.insertBefore(tr, ref.nextSibling);
        else
            ref.parentNode.insertBefore(tr, ref);
    }
    function addColumnAfter(table, g, after) {
        var grown = [];
        for (var r = 0; r < g.length; ++r) {
            var cell = g[r][after];
            var p = cell && place(g, cell);
            if (cell && p.column + span(cell.colSpan) - 1 > after) {
                if (grown.indexOf(cell) < 0) {
                    cell.colSpan = span(cell.colSpan) + 1;
                    grown.push(cell);
                }
            } else {
                putCell(g, table, r, after, newCell());
            }
        }
    }
    function removeRow(table, g, r) {
        var done = [];
        for (var c = 0; c < g[r].length; ++c) {
            var cell = g[r][c];
            if (!cell || done.indexOf(cell) >= 0)
                continue;
            done.push(cell);
            var p = place(g, cell);
            if (span(cell.rowSpan) > 1) {
                cell.rowSpan = span(cell.rowSpan) - 1;
                if (p.row === r && r + 1 < table.rows.length)
                    putCell(g, table, r + 1, p.column, cell); // moves down with what it holds
            }
        }
        table.rows[r].remove();
    }
    function removeColumn(table, g, c) {
        var done = [];
        for (var r = 0; r < g.length; ++r) {
            var cell = g[r][c];
            if (!cell || done.indexOf(cell) >= 0)
                continue;
            done.push(cell);
            if (span(cell.colSpan) > 1)
                cell.colSpan = span(cell.colSpan) - 1;
            else
                cell.remove();
        }
    }
    // Cells a selection spans within one row, in row order.
    function selectedCells(cell) {
        var s = getSelection();
        if (!s.rangeCount)
            return [cell];
        var r = s.getRangeAt(0);
        var a = elementOf(r.startContainer);
        var b = elementOf(r.endContainer);
        a = a && a.closest('td,th');
        b = b && b.closest('td,th');
        if (!a || !b || a.parentNode !== b.parentNode || a === b)
            return [cell];
        var cells = Array.prototype.slice.call(a.parentNode.cells);
        var i = cells.indexOf(a), j = cells.indexOf(b);
        return cells.slice(Math.min(i, j), Math.max(i, j) + 1);
    }

    // The cell nearest to a place of the grid, once the table has changed.
    function nearest(table, row, column) {
        if (!table.isConnected || !table.rows.length)
            return null;
        var g = grid(table);
        var r = Math.min(row, g.length - 1);
        var c = Math.min(column, g[r].length - 1);
        return g[r][c] || null;
    }
    function caretIn(cell) {
        var r = document.createRange();
        r.selectNodeContents(cell);
        r.collapse(true);
        select(r);
    }

    var TABLE = {
        insertRows: function (table, g, cell, p) {
            addRowAfter(table, g, p.row + span(cell.rowSpan) - 1);
        },
        insertColumns: function (table, g, cell, p) {
            addColumnAfter(table, g, p.column + span(cell.colSpan) - 1);
        },
        insertCell: function (table, g, cell) {
            cell.parentNode.insertBefore(newCell(), cell.nextSibling);
        },
        // The deletions return the cell the caret moves to.
        deleteRow: function (table, g, cell, p) {
            removeRow(table, g, p.row);
            dropIfEmpty(table);
            return nearest(table, p.row, p.column);
        },
        deleteColumn: function (table, g, cell, p) {
            removeColumn(table, g, p.column);
            dropIfEmpty(table);
            return nearest(table, p.row, p.column);
        },
        deleteCell: function (table, g, cell) {
            var next = cell.nextElementSibling || cell.previousElementSibling;
            cell.remove();
            dropIfEmpty(table);
            return next;
        },
        mergeCells: function (table, g, cell) {
            var cells = selectedCells(cell);
            if (cells.length < 2) {
                var next = cell.nextElementSibling;
                if (!next)
                    return;
                cells = [cell, next];
            }
            var first = cells[0];
            for (var k = 1; k < cells.length; ++k) {
                var other = cells[k];
                if (other.textContent.trim() !== '' || other.querySelector('img,table,input,select,textarea'))
                    while (other.firstChild)
                        first.appendChild(other.firstChild);
                first.colSpan = span(first.colSpan) + span(other.colSpan);
                other.remove();
            }
        },
        splitCells: function (table, g, cell, p) {
            if (span(cell.colSpan) > 1) {
                cell.colSpan = span(cell.colSpan) - 1;
            } else {
                // The other rows keep their shape: their cell in this column grows.
                var grown = [];
                for (var r = 0; r < g.length; ++r) {
                    var other = g[r][p.column];
                    if (other && other !== cell && grown.indexOf(other) < 0) {
                        other.colSpan = span(other.colSpan) + 1;
                        grown.push(other);
                    }
                }
            }
            cell.parentNode.insertBefore(newCell(), cell.nextSibling);
        }
    };

    function number(value) {
        var n = parseInt(value, 10);
        return isNaN(n) ? '' : String(n);
    }

    window.brevora = {
        // Shows a whole HTML document for editing.
        load: function (html) {
            var d = new DOMParser().parseFromString(html, 'text/html');
            doctype = d.doctype ? new XMLSerializer().serializeToString(d.doctype) : '';
            document.replaceChild(document.adoptNode(d.documentElement), document.documentElement);
            document.designMode = 'on';
            document.execCommand('styleWithCSS', false, false);
            saved = null;
            return true;
        },
        // The document as it stands now, and the sources of its pictures.
        source: function () {
            return {
                html: doctype + document.documentElement.outerHTML,
                pictures: Array.prototype.map.call(document.images, function (i) {
                    return i.getAttribute('src') || '';
                })
            };
        },
        // Focus with the caret at a point of the page (CSS pixels), or at the end.
        focusAt: function (x, y) {
            window.focus();
            var r = x >= 0 && y >= 0 && document.caretRangeFromPoint ? document.caretRangeFromPoint(x, y) : null;
            if (r && inBody(r.startContainer))
                select(r);
            else
                caretAtEnd();
            report();
            return true;
        },
        // The page has drawn a frame since it was last shown: it takes keys from then on.
        framed: function () {
            return framed;
        },
        awaitFrame: function () {
            framed = false;
            requestAnimationFrame(function () {
                requestAnimationFrame(function () { framed = true; });
            });
            return true;
        },
        restore: function () {
            restore();
            report();
            return true;
        },
        state: state,
        exec: function (command, value) {
            restore();
            // No value is an empty one (a horizontal rule would take "null" as its id).
            var done = document.execCommand(command, false, value === undefined || value === null ? '' : value);
            report();
            return done;
        },
        paragraphStyle: function (name) {
            for (var i = 0; i < STYLES.length; ++i) {
                if (STYLES[i][0] !== name)
                    continue;
                var tag = STYLES[i][1];
                restore();
                if (tag === 'ol')
                    document.execCommand('insertOrderedList');
                else if (tag === 'ul')
                    document.execCommand('insertUnorderedList');
                else
                    document.execCommand('formatBlock', false, '<' + tag + '>');
                report();
                return true;
            }
            return false;
        },
        insertHtml: insertHtml,
        insertElement: function (tag, attributes, text) {
            return insertHtml(markup(tag, attributes || {}, text || ''));
        },
        insertComment: function (text) {
            restore();
            var r = currentRange();
            if (!r)
                return false;
            r.deleteContents();
            var c = document.createComment(text);
            r.insertNode(c);
            r.setStartAfter(c);
            r.collapse(true);
            select(r);
            report();
            return true;
        },
        insertTable: function (rows, columns, tableWidth) {
            var html = '<table data-brevora-new="1" border="1" cellspacing="0" cellpadding="2"'
                + (tableWidth ? ' width="' + tableWidth + '"' : '') + '><tbody>';
            for (var r = 0; r < rows; ++r) {
                html += '<tr>';
                for (var c = 0; c < columns; ++c)
                    html += '<td>' + EMPTY_CELL + '</td>';
                html += '</tr>';
            }
            insertHtml(html + '</tbody></table>');
            // Typing goes on in the new table's first cell.
            var table = document.querySelector('table[data-brevora-new]');
            if (table) {
                table.removeAttribute('data-brevora-new');
                var first = table.querySelector('td');
                if (first)
                    caretIn(first);
                report();
            }
            return true;
        },
        // A row, column or cell command on the cell at the caret.
        table: function (command) {
            restore();
            var cell = closest('td,th');
            var table = cell && cell.closest('table');
            if (!table || !TABLE[command])
                return false;
            var g = grid(table);
            var next = TABLE[command](table, g, cell, place(g, cell));
            if (next && next.isConnected)
                caretIn(next);
            report();
            return true;
        },
        tableAttributes: function () {
            var t = closest('table');
            if (!t)
                return null;
            var w = t.getAttribute('width') || '';
            return {
                rows: t.rows.length,
                columns: width(grid(t)),
                width: number(w),
                percent: /%\s*$/.test(w),
                border: t.getAttribute('border') || '',
                borderColor: t.getAttribute('bordercolor') || '',
                background: t.getAttribute('background') || '',
                bgColor: t.getAttribute('bgcolor') || '',
                cellSpacing: t.getAttribute('cellspacing') || '',
                cellPadding: t.getAttribute('cellpadding') || ''
            };
        },
        setTableAttributes: function (a) {
            restore();
            var t = closest('table');
            if (!t)
                return false;
            var g = grid(t);
            while (t.rows.length < a.rows) {
                addRowAfter(t, g, t.rows.length - 1);
                g = grid(t);
            }
            while (t.rows.length > a.rows && t.rows.length > 1) {
                removeRow(t, g, t.rows.length - 1);
                g = grid(t);
            }
            while (width(g) < a.columns) {
                addColumnAfter(t, g, width(g) - 1);
                g = grid(t);
            }
            while (width(g) > a.columns && width(g) > 1) {
                removeColumn(t, g, width(g) - 1);
                g = grid(t);
            }
            setAttributes(t, {
                width: a.width === '' ? '' : a.width + (a.percent ? '%' : ''),
                border: a.border,
                bordercolor: a.borderColor,
                background: a.background,
                bgcolor: a.bgColor,
                cellspacing: a.cellSpacing,
                cellpadding: a.cellPadding
            });
            report();
            return true;
        },
        cellAttributes: function () {
            var c = closest('td,th');
            if (!c)
                return null;
            var w = c.getAttribute('width') || '', h = c.getAttribute('height') || '';
            return {
                width: number(w),
                widthPercent: /%\s*$/.test(w),
                height: number(h),
                heightPercent: /%\s*$/.test(h),
                align: (c.getAttribute('align') || '').toLowerCase(),
                vAlign: (c.getAttribute('valign') || '').toLowerCase(),
                background: c.getAttribute('background') || '',
                bgColor: c.getAttribute('bgcolor') || '',
                borderColor: c.getAttribute('bordercolor') || '',
                noWrap: c.hasAttribute('nowrap')
            };
        },
        setCellAttributes: function (a) {
            restore();
            var c = closest('td,th');
            if (!c)
                return false;
            setAttributes(c, {
                width: a.width === '' ? '' : a.width + (a.widthPercent ? '%' : ''),
                height: a.height === '' ? '' : a.height + (a.heightPercent ? '%' : ''),
                align: a.align,
                valign: a.vAlign,
                background: a.background,
                bgcolor: a.bgColor,
                bordercolor: a.borderColor,
                nowrap: a.noWrap
            });
            report();
            return true;
        },
        pictureAttributes: function () {
            var i = selectedPicture();
            if (!i)
                return null;
            return {
                src: i.getAttribute('src') || '', alt: i.getAttribute('alt') || '',
                width: i.getAttribute('width') || '', height: i.getAttribute('height') || '',
                border: i.getAttribute('border') || '', align: i.getAttribute('align') || ''
            };
        },
        setPictureAttributes: function (a) {
            var i = selectedPicture();
            if (!i)
                return insertHtml(markup('img', a));
            setAttributes(i, a);
            report();
            return true;
        },
        linkAddress: function () {
            var a = closest('a[href]');
            return a ? a.getAttribute('href') : null;
        },
        // Links the selection (or the link at the caret) to address; an empty address
        // removes the link.
        setLink: function (address) {
            restore();
            var a = closest('a[href]');
            if (a) {
                if (address) {
                    a.setAttribute('href', address);
                } else {
                    var r = document.createRange();
                    r.selectNodeContents(a);
                    select(r);
                    document.execCommand('unlink');
                }
            } else if (address) {
                if (getSelection().isCollapsed)
                    insertHtml(markup('a', { href: address }, address));
                else
                    document.execCommand('createLink', false, address);
            }
            report();
            return true;
        }
    };
})();
