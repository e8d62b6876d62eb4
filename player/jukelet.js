/*
 * Jukelet player: makes one published Jukelet element play its playlist.
 *
 * The page head creates one player per element once the document is parsed:
 *     var jukelet0 = new jukelet('#jukelet0');
 * Everything is looked up inside that element, so several players on one page
 * never touch each other. The look comes from the element's style sheet, which
 * reacts to the classes and inline styles set here.
 *
 * The markup's controls are plain divs; the script makes them buttons for the
 * keyboard and for assistive technology, and follows the audio element, so that
 * media keys and the system's media controls show in the player at once.
 *
 * Plain ES5 without dependencies, so that one small file runs unchanged in
 * every current browser; the build minifies it into jukelet.min.js.
 */
(function (window, document) {
    'use strict';

    var SEEK_INTERVAL = 500;
    // Timer ticks of playing without data at the playing position before the
    // track counts as broken: 20 x 500 ms = 10 s.
    var STALL_TICKS = 20;
    // Seek keys: an arrow moves 5 s, but never more than a twentieth of the
    // track; a page key a tenth.
    var ARROW_SECONDS = 5;
    // The sheet removes outlines; keyboard focus inside a player gets this one
    // (each player adds it, the same rule each time).
    var FOCUS_RULE = '[data-jukelet] :focus-visible{outline:2px solid #46AAFF!important}';
    // Stands in for the click event when the system's media controls skip.
    var NO_EVENT = { preventDefault: function () {} };
    var session = (window.navigator || {}).mediaSession;
    // The player that last started owns the system's media controls.
    var owner = null;

    // The elements of the markup, by field: each is the first element of its
    // class inside the root.
    var PARTS = {
        list: 'playlist',
        currentTime: 'current-time',
        durationTime: 'duration-time',
        range: 'range',
        btnPlay: 'play',
        btnPause: 'pause',
        btnPrev: 'prev',
        btnNext: 'next',
        btnToggle: 'toggle',
        txtTitle: 'title',
        txtArtist: 'artist'
    };

    function present(el) {
        return !!(el && el.tagName);
    }

    // A control the markup lacks is replaced by a plain object with an empty
    // style record: writes to it go nowhere, and having no tag name marks it
    // as absent.
    function find(root, selector) {
        return (root && root.querySelector(selector)) || { style: {} };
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

    // A handler that runs a player operation on the player it was made for.
    function call(p, method) {
        return function () {
            p[method](p);
        };
    }

    // The same for the operations that take the event first; `fixed` stands
    // in for the event where there is none to cancel.
    function callWith(p, method, fixed) {
        return function (e) {
            p[method](fixed || e, p);
        };
    }

    // Sets an attribute; absent controls are skipped.
    function attr(el, name, value) {
        if (present(el)) {
            el.setAttribute(name, value);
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

    // Decoded, then trimmed of every white space at both ends, no-break
    // spaces included.
    function decodeText(text) {
        try {
            text = decodeURIComponent(text);
        } catch (e) {
            // Not an escape sequence (a title such as "100%"): show it as written.
        }
        return text.trim();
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

    // The cover address as a CSS string: quotes, backslashes and line breaks
    // would end it, so they are written as hex escapes.
    function cssUrl(address) {
        return 'url("' + address.replace(/["\\\n\r\f]/g, function (c) {
            return '\\' + c.charCodeAt(0).toString(16) + ' ';
        }) + '")';
    }

    // Position of the seek control, 0..100; a duration of 0 or a stream's
    // infinite one gives 0 rather than a value the control would reject.
    function share(time, duration) {
        var value = 100 * time / duration;
        return isFinite(value) ? value : 0;
    }

    // 59 -> 0:59, 338 -> 5:38, 3661 -> 1:01:01; hours only when present. The
    // whole-number part counts (parseInt would read 5e-7 as 5); what gives no
    // time of day (not a number, infinite, below 0) shows as 0:00.
    function formatTime(t) {
        var s = typeof t === 'number' ? Math.floor(t) : parseInt(t, 10);
        var h, m;

        s = s > 0 && isFinite(s) ? s : 0;
        h = Math.floor(s / 3600);
        m = Math.floor(s / 60) % 60;
        s %= 60;
        return (h ? h + ':' + (m < 10 ? '0' : '') : '') + m + ':' + (s < 10 ? '0' : '') + s;
    }

    function stopSeekTimer(p) {
        window.clearInterval(p.seekTimer);
        p.seekTimer = null;
    }

    function startSeekTimer(p) {
        stopSeekTimer(p);
        p.seekTimer = window.setInterval(call(p, 'updateSeek'), SEEK_INTERVAL);
    }

    // Shows the pause button while playing, else the play button. A keyboard
    // user on the button that goes stays on the one that comes.
    function showPlaying(p, playing) {
        var shown = playing ? p.btnPause : p.btnPlay;
        var hidden = playing ? p.btnPlay : p.btnPause;
        var focused = document.activeElement === hidden;

        shown.style.display = 'block';
        hidden.style.display = 'none';
        if (focused) {
            shown.focus();
        }
    }

    // Tells assistive technology, through the polite live region.
    function say(p, text) {
        setText(p.live, text);
    }

    // Everything of the seek display: thumb, value text, elapsed time and,
    // for the owner of the system's controls, the position there.
    function showTime(p, time, duration) {
        p.range.value = share(time, duration);
        attr(p.range, 'aria-valuetext', formatTime(time) + ' of ' + formatTime(duration));
        setText(p.currentTime, formatTime(time));
        if (owner === p && isFinite(duration)) {
            try {
                session.setPositionState({
                    duration: duration,
                    position: Math.min(time, duration),
                    playbackRate: p.audio.playbackRate
                });
            } catch (e) {
                // A browser without positions, or a rate or position the
                // session rejects: it keeps what it had.
            }
        }
    }

    function seekTo(p, time) {
        var duration = p.audio.duration;

        if (duration > 0 && isFinite(duration)) {
            p.audio.currentTime = Math.max(0, Math.min(time, duration));
            p.updateSeek(p);
        }
    }

    // The system's media controls (lock screen, headset, media keys) act on
    // the player that last started; its title and cover show there.
    function claimSession(p) {
        var track = p.tracks[p.index];
        var seek = function (d) {
            seekTo(p, d.action === 'seekto' ? d.seekTime :
                p.audio.currentTime + (d.action === 'seekforward' ? 1 : -1) * (d.seekOffset || 10));
        };
        var actions = {
            play: call(p, 'doPlay'),
            pause: call(p, 'doPause'),
            previoustrack: callWith(p, 'doPrev', NO_EVENT),
            nexttrack: callWith(p, 'doNext', NO_EVENT),
            seekto: seek,
            seekbackward: seek,
            seekforward: seek
        };
        var name;

        // Browsers with a session have its metadata type too.
        if (!window.MediaMetadata) {
            return;
        }
        owner = p;
        try {
            // The session resolves the cover's address against the page.
            session.metadata = new window.MediaMetadata({
                title: track.name,
                artwork: track.image ? [{ src: track.image }] : []
            });
        } catch (e) {
            // A cover address that is no URL at all: no metadata.
        }
        for (name in actions) {
            try {
                session.setActionHandler(name, actions[name]);
            } catch (e) {
                // An action this browser does not know.
            }
        }
    }

    // The playlist is out of the Tab order and the accessibility tree while
    // it is slid away, and the toggle says which list it shows or hides.
    function showList(p) {
        var visible = p.obj.classList.contains('list-visible');

        p.list.inert = !visible;
        attr(p.btnToggle, 'aria-expanded', '' + visible);
    }

    // The current item moves into the list's view, by scrolling the list
    // alone: scrolling into view would move the page too.
    function revealItem(p, item) {
        var list = item.parentNode;
        var at = item.getBoundingClientRect();
        var box = list.getBoundingClientRect();

        list.scrollTop += Math.min(0, at.top - box.top) || Math.max(0, at.bottom - box.bottom);
    }

    // A media error of the current source, or playing without data for too
    // long. The display is reset; a playing player moves on as at the end of
    // the track, which stops on the first track after the last: a list of
    // broken tracks is tried once and never loops. After Previous it moves on
    // backwards, else it would bounce back to the track just left.
    function trackFailed(p) {
        setText(p.durationTime, '0:00');
        showTime(p, 0, 0);
        if (p.playing) {
            say(p, 'Skipped: ' + p.tracks[p.index].name);
            p[p.back ? 'doPrev' : 'doNext'](NO_EVENT, p);
        }
    }

    // Each control acts as a button: focusable, named, and Enter and Space
    // press it. Its click runs the action; an absent control has neither.
    function makeButton(el, name, action) {
        if (present(el)) {
            attr(el, 'role', 'button');
            attr(el, 'tabindex', '0');
            attr(el, 'aria-label', name);
            on(el, 'click', action);
            on(el, 'keydown', function (e) {
                if (e.keyCode === 13 || e.keyCode === 32) {
                    e.preventDefault();
                    el.click();
                }
            });
        }
    }

    // Keys on the seek control move the audio straight away: arrows by a
    // few seconds, page keys by a tenth, Home and End to either end (seekTo
    // stops at both ends).
    function seekKeys(p) {
        on(p.range, 'keydown', function (e) {
            var key = e.keyCode - 33;
            var duration = p.audio.duration;
            var step = Math.min(ARROW_SECONDS, duration / 20);
            var page = duration / 10;

            // PageUp, PageDown, End, Home, Left, Up, Right, Down.
            if (key >= 0 && key < 8) {
                e.preventDefault();
                seekTo(p, p.audio.currentTime + [page, -page, duration, -duration, -step, step, step, -step][key]);
            }
        });
    }

    // Press and release on the seek control, by mouse or by touch: a touch
    // drag moves the thumb without any mouse event, and without these the
    // audio would stay put and the timer pull the thumb back. None cancels
    // the event, so the drag itself goes on as ever.
    function listenSeekPress(p) {
        var events = ['mousedown', 'touchstart', 'mouseup', 'touchend', 'touchcancel'];
        var i;

        for (i = 0; i < 5; i++) {
            on(p.range, events[i], call(p, i < 2 ? 'seekMouseDown' : 'seekMouseUp'));
        }
    }

    // What the audio element does is what the player shows, whoever made it
    // play or pause: its buttons, media keys or the system's controls.
    function followAudio(p) {
        var audio = p.audio;

        on(audio, 'ended', call(p, 'audioEnded'));
        on(audio, 'loadeddata', call(p, 'updateDuration'));
        on(audio, 'play', function () {
            p.playing = true;
            showPlaying(p, true);
            startSeekTimer(p);
        });
        // A press on the seek control pauses the audio for a while, and the end
        // of a track pauses it before it ends; neither is a pause of the player.
        on(audio, 'pause', function () {
            if (!p.held && !audio.ended) {
                p.playing = false;
                showPlaying(p, false);
                stopSeekTimer(p);
            }
        });
        on(audio, 'playing', function () {
            // A track that once played and fails later is passed by forwards.
            if (p.told !== p.index) {
                p.told = p.index;
                p.back = 0;
                say(p, 'Playing: ' + p.tracks[p.index].name);
            }
            claimSession(p);
        });
        on(audio, 'error', function () {
            trackFailed(p);
        });
    }

    function jukelet(selector) {
        var root = findRoot(selector);
        var field;

        this.obj = root;
        this.audio = (root && root.querySelector('audio')) || null;
        for (field in PARTS) {
            this[field] = find(root, '.' + PARTS[field]);
        }
        this.seekTimer = null;
        this.trackNo = 0;
        this.playing = false;
        this.playlist = [];
        this.tracks = [];
        // The item of each track, by track number: items that are
        // passed over make item positions and track numbers differ.
        this.trackItems = [];
        this.index = 0;
        // Set from start-up on: `starved`, timer ticks in a row without data
        // while playing; `told`, the track number last announced as started;
        // `held`, true while the seek control is pressed; `back`, true from a
        // Previous until its track plays; `live`, the live region;
        // `marked`, the link marked as the current track.

        this.init();
    }

    var proto = jukelet.prototype;

    proto.init = function () {
        var self = this;
        var probe = document.createElement('audio');
        var root = self.obj;
        var list = self.list;
        var range = self.range;
        var live, css;

        // An inert player leaves the element exactly as published, so the
        // audio element is asked for before the items get their numbers.
        if (!probe.canPlayType || !probe.canPlayType('audio/mpeg') || !self.audio) {
            return;
        }
        if (present(list) && list.querySelectorAll('ol > li').length) {
            self.loadTracklist();
        }
        if (!self.trackNo) {
            return;
        }

        // Downloads no audio beyond what the duration needs until play.
        self.audio.preload = 'metadata';
        followAudio(self);
        if (present(list)) {
            on(list, 'click', callWith(self, 'listClicked'));
            list.id = list.id || root.id + '-playlist';
            attr(self.btnToggle, 'aria-controls', list.id);
            // A list long enough to scroll would be a Tab stop of its own in
            // some engines: nameless, doing nothing. Its links are the stops.
            list.querySelector('ol').tabIndex = -1;
        }
        // In the markup's order, which is the Tab order.
        makeButton(self.btnToggle, 'Playlist', call(self, 'togglePlaylist'));
        makeButton(self.btnPrev, 'Previous track', callWith(self, 'doPrev'));
        if (present(self.btnPlay)) {
            makeButton(self.btnPlay, 'Play', call(self, 'doPlay'));
            makeButton(self.btnPause, 'Pause', call(self, 'doPause'));
        }
        makeButton(self.btnNext, 'Next track', callWith(self, 'doNext'));
        if (present(range)) {
            listenSeekPress(self);
            seekKeys(self);
            attr(range, 'aria-label', 'Seek');
        }
        showList(self);
        self.loadTrack(self, 0);

        live = self.live = document.createElement('div');
        attr(live, 'aria-live', 'polite');
        live.style.cssText = 'position:absolute;clip:rect(0 0 0 0)';
        root.appendChild(live);

        // The root hides its overflow, yet focus would still scroll it and
        // leave the controls out of sight.
        on(root, 'scroll', function () {
            root.scrollTop = 0;
            root.scrollLeft = 0;
        });
        root.setAttribute('data-jukelet', '');
        css = document.createElement('style');
        css.textContent = FOCUS_RULE;
        document.head.appendChild(css);
        if (!owner) {
            claimSession(self);
        }
    };

    proto.loadTracklist = function () {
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

    proto.loadTrack = function (p, n) {
        var track = p.tracks[n];
        var i;

        for (i = 0; i < p.playlist.length; i++) {
            p.playlist[i].classList.toggle('active', p.playlist[i] === p.trackItems[n]);
        }
        attr(p.marked, 'aria-current', 'false');
        p.marked = p.trackItems[n].querySelector('a');
        attr(p.marked, 'aria-current', 'true');
        // Start-up leaves the list as it is, and its layout undone.
        if (p.live) {
            revealItem(p, p.trackItems[n]);
        }
        setText(p.txtTitle, track.name);
        setText(p.txtArtist, track.artist);
        p.audio.src = track.file;
        p.obj.style.backgroundImage = cssUrl(track.image);
        p.index = n;
        p.starved = p.back = 0;
        p.told = -1;
        if (owner === p) {
            claimSession(p);
        }
    };

    proto.playTrack = function (p, n) {
        p.loadTrack(p, n);
        p.doPlay(p);
    };

    // The buttons change on the audio's play event: a play that the browser
    // refuses leaves the play button shown.
    proto.doPlay = function (p) {
        var result;

        p.playing = true;
        // A source that failed is tried again on a new press.
        if (p.audio.error) {
            p.audio.load();
        }
        result = p.audio.play();
        // play() answers with a promise in current browsers; it is rejected when
        // playback is refused or interrupted by a pause, a new source or a media
        // error, each of which has its own event.
        if (result && result.then) {
            result.then(null, function () {});
        }
        startSeekTimer(p);
    };

    proto.doPause = function (p) {
        stopSeekTimer(p);
        showPlaying(p, false);
        p.playing = false;
        p.audio.pause();
    };

    proto.updateSeek = function (p) {
        var duration = p.audio.duration;

        if (p.audio.readyState > 1) {
            p.starved = 0;
        } else if (p.playing && ++p.starved > STALL_TICKS) {
            trackFailed(p);
            return;
        }
        // Fails for a duration that is not known yet (NaN).
        if (duration > -1) {
            // A current time that is not a number counts as 0.
            showTime(p, p.audio.currentTime || 0, duration);
        }
    };

    proto.updateDuration = function (p) {
        var duration = p.audio.duration;

        setText(p.durationTime, formatTime(duration));
        showTime(p, p.audio.currentTime, duration);
    };

    // The press on the seek control: marked on its wrapper, and kept for the
    // audio's pause event.
    function hold(p, held) {
        p.held = held;
        p.range.parentNode.classList.toggle('active', held);
    }

    // While the thumb is held the timer must not move it, and the audio waits
    // for the new position; playing and the buttons stay as they are.
    proto.seekMouseDown = function (p) {
        hold(p, true);
        stopSeekTimer(p);
        p.audio.pause();
    };

    // A release always ends the press. While the duration is not known yet
    // (the next track still loading) there is no position to go to: the seek
    // is dropped and the thumb goes back to the start.
    proto.seekMouseUp = function (p) {
        var duration = p.audio.duration;
        var time = p.range.value * duration / 100;

        hold(p, false);
        if (duration > -1) {
            // A stream (infinite duration) has no position to go to.
            if (isFinite(time)) {
                p.audio.currentTime = time;
            }
        } else {
            p.range.value = 0;
        }
        if (p.playing) {
            p.doPlay(p);
        } else {
            p.updateSeek(p);
        }
    };

    // Back to the first track, paused: Next or the end of the last track,
    // and Previous on the first one.
    function rewind(p) {
        p.doPause(p);
        p.index = 0;
        p.loadTrack(p, 0);
    }

    // One track on, or back, keeping playing or paused. The source fails no
    // sooner than in a later task, so `back` is set for it.
    function step(p, by) {
        p.index += by;
        if (p.playing) {
            p.playTrack(p, p.index);
        } else {
            p.loadTrack(p, p.index);
        }
        p.back = by < 0;
    }

    // Previous never wraps; past the first track it rewinds that track, paused.
    proto.doPrev = function (e, p) {
        e.preventDefault();
        if (p.index > 0) {
            step(p, -1);
        } else {
            rewind(p);
        }
    };

    // Next after the last track goes back to the first one, paused.
    proto.doNext = function (e, p) {
        e.preventDefault();
        if (p.index + 1 < p.trackNo) {
            step(p, 1);
        } else {
            rewind(p);
        }
    };

    // A paused player only reaches the end through a seek there; it stays on
    // that track, at its end, in every engine.
    proto.audioEnded = function (p) {
        if (p.playing) {
            p.doNext(NO_EVENT, p);
        }
    };

    proto.listClicked = function (e, p) {
        var node = e.target;
        var item, n;

        // A link is a child of an item of an ol. Titles are written unescaped
        // and may hold markup, so the click can land inside the link. Below
        // the list, every node has a grandparent.
        while (present(node) && node !== p.list && !/^ol$/i.test(node.parentNode.parentNode.tagName)) {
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

    proto.togglePlaylist = function (p) {
        p.obj.classList.toggle('list-visible');
        showList(p);
    };

    proto.formatTime = formatTime;

    window.jukelet = jukelet;
}(window, document));
