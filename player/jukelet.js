/*
 * Jukelet player: makes one published Jukelet element play its playlist.
 *
 * The page head creates one player per element once the document is parsed:
 *     var jukelet0 = new jukelet('#jukelet0');
 * Everything is looked up inside that element, so several players on one page
 * never touch each other. The look comes from the element's style sheet, which
 * reacts to the classes and inline styles set here.
 *
 * Plain ES5 without dependencies, so that one small file runs unchanged in
 * every current browser; the build minifies it into jukelet.min.js.
 */
(function (window, document) {
    'use strict';

    var SEEK_INTERVAL = 500;

    // A control the markup lacks is replaced by a plain object: writes to it go
    // nowhere, and having no tag name marks it as absent.
    function substitute(withStyle) {
        return withStyle ? { style: {} } : {};
    }

    function present(el) {
        return !!(el && el.tagName);
    }

    function isTag(el, name) {
        return present(el) && el.tagName.toLowerCase() === name;
    }

    function find(root, selector, withStyle) {
        return (root && root.querySelector(selector)) || substitute(withStyle);
    }

    function findRoot(selector) {
        try {
            return document.querySelector(selector);
        } catch (e) {
            // Not a valid selector: it matches nothing, like an unknown id.
            return null;
        }
    }

    function on(el, type, handler) {
        el.addEventListener(type, handler, true);
    }

    function setClass(el, name, wanted) {
        if (wanted) {
            el.classList.add(name);
        } else {
            el.classList.remove(name);
        }
    }

    // Old engines without textContent show text through innerHTML.
    function setText(el, text) {
        if (document.body && document.body.textContent) {
            el.textContent = text;
        } else {
            el.innerHTML = text;
        }
    }

    function trim(text) {
        return String(text).replace(/^\s+|\s+$/g, '');
    }

    function decodeText(text) {
        try {
            text = decodeURIComponent(text);
        } catch (e) {
            // Not an escape sequence (a title such as "100%"): show it as written.
        }
        return trim(text);
    }

    function readTrack(link) {
        var artist = link.getAttribute('data-artist');
        return {
            file: link.href,
            artist: artist ? decodeText(artist) : '&nbsp;',
            image: link.getAttribute('data-image') || '',
            name: decodeText(link.textContent || link.innerText || '')
        };
    }

    // Position of the seek control, 0..100; a duration of 0 or a stream's
    // infinite one gives 0 rather than a value the control would reject.
    function share(time, duration) {
        var value = 100 * time / duration;
        return isFinite(value) ? value : 0;
    }

    // play() answers with a promise in current browsers; it is rejected when
    // playback is refused or interrupted by a pause or a new source. The
    // player's state stays as set, so the rejection is only taken note of.
    function quietly(result) {
        if (result && typeof result.then === 'function') {
            result.then(null, function () {});
        }
    }

    function stopSeekTimer(p) {
        if (p.seekTimer !== null) {
            window.clearInterval(p.seekTimer);
            p.seekTimer = null;
        }
    }

    function startSeekTimer(p) {
        stopSeekTimer(p);
        p.seekTimer = window.setInterval(function () {
            p.updateSeek(p);
        }, SEEK_INTERVAL);
    }

    // Keys that move a range control: PageUp, PageDown, End, Home and the arrows.
    function isSeekKey(e) {
        var code = e.keyCode || e.which || 0;
        return code >= 33 && code <= 40;
    }

    // A touch drag or a key moves the thumb without any mouse event; without
    // these the audio would stay put and the timer pull the thumb back. Each
    // acts as a press and a release of the mouse. Touch listeners are passive:
    // they never hinder the drag itself.
    function listenSeekTouchAndKeys(p) {
        var touch = { capture: true, passive: true };
        var press = function () {
            p.seekMouseDown(p);
        };
        var release = function () {
            p.seekMouseUp(p);
        };

        p.range.addEventListener('touchstart', press, touch);
        p.range.addEventListener('touchend', release, touch);
        p.range.addEventListener('touchcancel', release, touch);
        on(p.range, 'keydown', function (e) {
            if (isSeekKey(e)) {
                press();
            }
        });
        on(p.range, 'keyup', function (e) {
            if (isSeekKey(e)) {
                release();
            }
        });
    }

    function jukelet(selector) {
        var root = findRoot(selector);

        this.obj = root;
        this.audio = (root && root.querySelector('audio')) || null;
        this.list = find(root, '.playlist', false);
        this.currentTime = find(root, '.current-time', false);
        this.durationTime = find(root, '.duration-time', false);
        this.range = find(root, '.range', true);
        this.btnPlay = find(root, '.play', true);
        this.btnPause = find(root, '.pause', true);
        this.btnPrev = find(root, '.prev', true);
        this.btnNext = find(root, '.next', true);
        this.btnToggle = find(root, '.toggle', true);
        this.txtTitle = find(root, '.title', true);
        this.txtArtist = find(root, '.artist', true);
        this.seekTimer = null;
        this.trackNo = 0;
        this.playing = false;
        this.playlist = [];
        this.tracks = [];
        // The item of each track, by track number: items that are passed over
        // make item positions and track numbers differ.
        this.trackItems = [];
        this.index = 0;

        this.init();
    }

    jukelet.prototype.init = function () {
        var self = this;
        var probe = document.createElement('audio');

        // An inert player leaves the element exactly as published, so the
        // audio element is asked for before the items get their numbers.
        if (!probe.canPlayType || !probe.canPlayType('audio/mpeg') || !this.audio) {
            return;
        }
        if (present(this.list) && this.list.querySelectorAll('ol > li').length) {
            this.loadTracklist();
        }
        if (!this.trackNo) {
            return;
        }

        on(this.audio, 'ended', function () {
            self.audioEnded(self);
        });
        on(this.audio, 'loadeddata', function () {
            self.updateDuration(self);
        });
        if (present(this.list)) {
            on(this.list, 'click', function (e) {
                self.listClicked(e, self);
            });
        }
        if (present(this.btnPlay)) {
            on(this.btnPlay, 'click', function () {
                self.doPlay(self);
            });
            if (present(this.btnPause)) {
                on(this.btnPause, 'click', function () {
                    self.doPause(self);
                });
            }
        }
        if (present(this.btnPrev)) {
            on(this.btnPrev, 'click', function (e) {
                self.doPrev(e, self);
            });
        }
        if (present(this.btnNext)) {
            on(this.btnNext, 'click', function (e) {
                self.doNext(e, self);
            });
        }
        if (present(this.btnToggle)) {
            on(this.btnToggle, 'click', function () {
                self.togglePlaylist(self);
            });
        }
        if (present(this.range)) {
            on(this.range, 'mousedown', function () {
                self.seekMouseDown(self);
            });
            on(this.range, 'mouseup', function () {
                self.seekMouseUp(self);
            });
            listenSeekTouchAndKeys(this);
        }

        this.loadTrack(this, 0);
    };

    jukelet.prototype.loadTracklist = function () {
        var items = present(this.list) ? this.list.querySelectorAll('ol > li') : [];
        var b, item, link;

        this.playlist = items;
        for (b = this.trackNo; b < items.length; b++) {
            item = items[b];
            link = item.querySelector('a');
            // Numbered items were read before; an item without a link has
            // nothing to play. Neither becomes a track.
            if (item.getAttribute('data-index') || !link) {
                continue;
            }
            item.setAttribute('data-index', this.tracks.length);
            this.trackItems.push(item);
            this.trackNo++;
            this.tracks.push(readTrack(link));
        }
    };

    jukelet.prototype.loadTrack = function (p, n) {
        var track = p.tracks[n];
        var i;

        for (i = 0; i < p.playlist.length; i++) {
            setClass(p.playlist[i], 'active', p.playlist[i] === p.trackItems[n]);
        }
        setText(p.txtTitle, track.name);
        setText(p.txtArtist, track.artist);
        p.audio.src = track.file;
        p.obj.style.backgroundImage = "url('" + track.image + "')";
        p.index = n;
    };

    jukelet.prototype.playTrack = function (p, n) {
        p.loadTrack(p, n);
        p.doPlay(p);
    };

    jukelet.prototype.doPlay = function (p) {
        p.btnPause.style.display = 'block';
        p.btnPlay.style.display = 'none';
        p.playing = true;
        quietly(p.audio.play());
        startSeekTimer(p);
    };

    jukelet.prototype.doPause = function (p) {
        stopSeekTimer(p);
        p.btnPlay.style.display = 'block';
        p.btnPause.style.display = 'none';
        p.playing = false;
        p.audio.pause();
    };

    jukelet.prototype.updateSeek = function (p) {
        var duration = p.audio.duration;
        var time;

        // Fails for a duration that is not known yet (NaN).
        if (duration > -1) {
            time = p.audio.currentTime;
            if (isNaN(time)) {
                time = 0;
            }
            p.range.value = share(time, duration);
            setText(p.currentTime, p.formatTime(time));
        }
    };

    jukelet.prototype.updateDuration = function (p) {
        var duration = p.audio.duration;
        var time = p.audio.currentTime;

        setText(p.durationTime, p.formatTime(duration));
        setText(p.currentTime, p.formatTime(time));
        p.range.value = share(time, duration);
    };

    // While the thumb is held the timer must not move it, and the audio waits
    // for the new position; playing and the buttons stay as they are.
    jukelet.prototype.seekMouseDown = function (p) {
        p.range.parentNode.classList.add('active');
        stopSeekTimer(p);
        p.audio.pause();
    };

    jukelet.prototype.seekMouseUp = function (p) {
        var duration = p.audio.duration;
        var time;

        if (!(duration > -1)) {
            return;
        }
        time = p.range.value * duration / 100;
        // A stream (infinite duration) has no position to go to.
        if (isFinite(time)) {
            p.audio.currentTime = time;
        }
        p.range.parentNode.classList.remove('active');
        if (p.playing) {
            quietly(p.audio.play());
            startSeekTimer(p);
        } else {
            p.updateSeek(p);
        }
    };

    // Previous never wraps; past the first track it rewinds that track, paused.
    jukelet.prototype.doPrev = function (e, p) {
        e.preventDefault();
        if (p.index > 0) {
            p.index--;
            if (p.playing) {
                p.playTrack(p, p.index);
            } else {
                p.loadTrack(p, p.index);
            }
        } else {
            p.doPause(p);
            p.index = 0;
            p.loadTrack(p, 0);
        }
    };

    // Next after the last track goes back to the first one, paused.
    jukelet.prototype.doNext = function (e, p) {
        e.preventDefault();
        if (p.index + 1 < p.trackNo) {
            p.index++;
            if (p.playing) {
                p.playTrack(p, p.index);
            } else {
                p.loadTrack(p, p.index);
            }
        } else {
            p.doPause(p);
            p.index = 0;
            p.loadTrack(p, 0);
        }
    };

    jukelet.prototype.audioEnded = function (p) {
        if (p.index + 1 < p.trackNo) {
            p.index++;
            p.playTrack(p, p.index);
        } else {
            p.doPause(p);
            p.index = 0;
            p.loadTrack(p, 0);
        }
    };

    jukelet.prototype.listClicked = function (e, p) {
        var node = e.target;
        var item, n;

        // A link is a child of an item of an ol. Titles are written unescaped
        // and may hold markup, so the click can land inside the link.
        while (present(node) && node !== p.list && !isTag(node.parentNode && node.parentNode.parentNode, 'ol')) {
            node = node.parentNode;
        }
        if (!present(node) || node === p.list) {
            return;
        }
        e.preventDefault();
        item = node.parentNode;
        n = Number(item.getAttribute('data-index'));
        // An item that was passed over has no track, whatever its data-index says.
        if (p.trackItems[n] === item) {
            p.playTrack(p, n);
        }
    };

    jukelet.prototype.togglePlaylist = function (p) {
        p.obj.classList.toggle('list-visible');
    };

    // 59 -> 0:59, 338 -> 5:38, 3661 -> 1:01:01; hours only when present.
    jukelet.prototype.formatTime = function (t) {
        // Truncate numbers: parseInt would read 5e-7 as 5.
        var s = typeof t === 'number' ? (t < 0 ? Math.ceil(t) : Math.floor(t)) : parseInt(t, 10);
        var h = 0;
        var m = 0;
        var text = '';

        if (!isFinite(s)) {
            s = 0;
        }
        if (s >= 3600) {
            h = Math.floor(s / 3600);
            s -= 3600 * h;
        }
        if (s >= 60) {
            m = Math.floor(s / 60);
            s -= 60 * m;
        }
        if (h > 0) {
            text = h + ':' + (m < 10 ? '0' : '');
        }
        return text + m + ':' + (s < 10 ? '0' : '') + s;
    };

    window.jukelet = jukelet;
}(window, document));
