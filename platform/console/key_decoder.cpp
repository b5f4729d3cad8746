// Terminal input decoding: xterm, tmux, screen, rxvt and Linux console forms.
#include "platform/console/key_decoder.h"

#include "platform/code_page/cp437.h"

namespace platform {
namespace {

constexpr char esc = '\x1b';
// Longer than any key or mouse report: the rest of such a sequence is noise.
constexpr std::size_t longest_sequence = 48;

void emit_key(std::vector<decoded_input>& out, std::uint16_t code) {
    if (code == 0) return;
    decoded_input d;
    d.code = code;
    out.push_back(d);
}

// Numbers of a parameter string "1;5", empty ones as -1.
std::vector<int> parse_params(std::string_view p) {
    std::vector<int> values;
    int value = -1;
    for (const char ch : p) {
        if (ch == ';' || ch == ':') {
            values.push_back(value);
            value = -1;
        } else if (ch >= '0' && ch <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (ch - '0');
            if (value > 100000) value = 100000;
        }
    }
    if (value >= 0 || !values.empty()) values.push_back(value);
    return values;
}

// The xterm modifier parameter (1 none, 5 Ctrl, ...): true when Ctrl is held.
bool ctrl_held(const std::vector<int>& params) {
    int m = 1;
    if (params.size() >= 2)
        m = params[1];
    else if (params.size() == 1 && params[0] > 1)
        m = params[0]; // the old "ESC [ 5 D" form
    return m > 1 && ((m - 1) & 4) != 0;
}

// Cursor keys and Home/End by their final letter (CSI or SS3).
std::uint16_t cursor_key(char final, bool ctrl) {
    switch (final) {
    case 'A':
        return keys::up;
    case 'B':
        return keys::down;
    case 'C':
        return ctrl ? keys::ctrl_right : keys::right;
    case 'D':
        return ctrl ? keys::ctrl_left : keys::left;
    case 'H':
        return keys::home;
    case 'F':
        return keys::end;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return keys::function(final - 'P' + 1);
    default:
        return 0;
    }
}

// "CSI n ~" (also rxvt's "$", "^" and "@" for Shift, Ctrl and both).
std::uint16_t tilde_key(int n) {
    switch (n) {
    case 1:
    case 7:
        return keys::home;
    case 2:
        return keys::ins;
    case 3:
        return keys::del;
    case 4:
    case 8:
        return keys::end;
    case 5:
        return keys::pg_up;
    case 6:
        return keys::pg_dn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return keys::function(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return keys::function(n - 11);
    case 23:
        return keys::f11;
    case 24:
        return keys::f12;
    default:
        return 0;
    }
}

// SS3 keys of the application keypad and rxvt's Ctrl-arrows.
std::uint16_t ss3_key(char final, bool ctrl) {
    switch (final) {
    case 'a':
        return keys::up;
    case 'b':
        return keys::down;
    case 'c':
        return keys::ctrl_right;
    case 'd':
        return keys::ctrl_left;
    case 'M':
        return keys::enter;
    case 'X':
        return '=';
    case 'j':
        return '*';
    case 'k':
        return '+';
    case 'l':
        return ',';
    case 'm':
        return '-';
    case 'n':
        return '.';
    case 'o':
        return '/';
    default:
        if (final >= 'p' && final <= 'y') return static_cast<std::uint16_t>('0' + (final - 'p'));
        return cursor_key(final, ctrl);
    }
}

bool is_final(unsigned char ch) {
    return ch >= 0x40 && ch <= 0x7E;
}

// Bytes of the UTF-8 character led by b; 0 for a byte that cannot lead one.
std::size_t utf8_length(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

std::size_t decode_utf8(std::string_view s, std::vector<decoded_input>& out) {
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t n = utf8_length(lead);
    if (n == 0) return 1; // stray byte
    char32_t cp = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if (k >= s.size()) return 0; // the rest comes later
        const auto b = static_cast<unsigned char>(s[k]);
        if ((b & 0xC0) != 0x80) return k; // broken: drop what was read
        cp = (cp << 6) | (b & 0x3F);
    }
    // Only the glyphs above ASCII: U+263A must not type Ctrl-A, nor U+2302 Backspace.
    const int byte = unicode_to_cp437(cp);
    if (byte >= 0x80 && byte <= 0xFF) emit_key(out, static_cast<std::uint16_t>(byte));
    return n;
}

std::size_t decode_csi(std::string_view s, std::vector<decoded_input>& out, bool& overlong) {
    // s starts with ESC [
    if (s.size() < 3) return 0;
    if (s[2] == '[') { // Linux console F1-F5: ESC [ [ A..E
        if (s.size() < 4) return 0;
        if (s[3] >= 'A' && s[3] <= 'E') emit_key(out, keys::function(s[3] - 'A' + 1));
        return is_final(static_cast<unsigned char>(s[3])) ? 4 : 3;
    }
    std::size_t i = 2;
    char marker = 0;
    if (s[i] == '<' || s[i] == '=' || s[i] == '>' || s[i] == '?') marker = s[i++];
    const std::size_t params_from = i;
    while (i < s.size()) {
        const auto ch = static_cast<unsigned char>(s[i]);
        if (ch >= 0x30 && ch <= 0x3F) {
            ++i;
        } else if (ch == '$' || is_final(ch)) {
            break;
        } else if (ch >= 0x20 && ch <= 0x2F) {
            ++i; // intermediate byte
        } else {
            return i; // a control byte cuts the sequence: drop what came before it
        }
        if (i >= longest_sequence) {
            overlong = true;
            return i;
        }
    }
    if (i >= s.size()) return 0;
    const char final = s[i];
    const std::vector<int> params = parse_params(s.substr(params_from, i - params_from));
    std::size_t used = i + 1;

    if (marker == 0 && final == 'M' && params.empty()) { // X10 mouse: three raw bytes follow
        if (s.size() < used + 3) return 0;
        mouse_report r;
        r.button = static_cast<unsigned char>(s[used]) - 32;
        r.column = static_cast<unsigned char>(s[used + 1]) - 32;
        r.row = static_cast<unsigned char>(s[used + 2]) - 32;
        r.release = (r.button & 3) == 3 && (r.button & (32 | 64)) == 0;
        decoded_input d;
        d.kind = decoded_input::mouse;
        d.report = r;
        out.push_back(d);
        return used + 3;
    }
    if (marker == '<') {
        if ((final == 'M' || final == 'm') && params.size() >= 3 && params[0] >= 0) {
            decoded_input d;
            d.kind = decoded_input::mouse;
            d.report.button = params[0];
            d.report.column = params[1];
            d.report.row = params[2];
            d.report.release = final == 'm';
            out.push_back(d);
        }
        return used;
    }
    if (marker != 0) return used; // a report we did not ask for

    if (final == '~' || final == '^' || final == '$' || final == '@') {
        if (!params.empty()) emit_key(out, tilde_key(params[0]));
        return used;
    }
    if (final >= 'a' && final <= 'd' && params.empty()) { // rxvt Shift-arrows
        emit_key(out, cursor_key(static_cast<char>(final - 'a' + 'A'), false));
        return used;
    }
    emit_key(out, cursor_key(final, ctrl_held(params))); // Shift-Tab (Z) and the rest: nothing
    return used;
}

std::size_t decode_ss3(std::string_view s, std::vector<decoded_input>& out, bool& overlong) {
    // s starts with ESC O
    std::size_t i = 2;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) {
        ++i;
        if (i >= longest_sequence) {
            overlong = true;
            return i;
        }
    }
    if (i >= s.size()) return 0;
    const auto final = static_cast<unsigned char>(s[i]);
    if (!is_final(final)) return i; // Alt-O, then whatever this is
    emit_key(out, ss3_key(static_cast<char>(final), ctrl_held(parse_params(s.substr(2, i - 2)))));
    return i + 1;
}

} // namespace

void key_decoder::add_key_string(std::string_view sequence, std::uint16_t code) {
    if (sequence.size() < 2 || sequence[0] != esc) return; // single bytes decode as themselves
    for (auto& entry : extra_) {
        if (entry.first == sequence) {
            entry.second = code;
            return;
        }
    }
    extra_.emplace_back(std::string(sequence), code);
}

std::size_t key_decoder::decode_escape(std::string_view s, std::vector<decoded_input>& out) {
    std::size_t best = 0;
    std::uint16_t best_code = 0;
    for (const auto& [sequence, code] : extra_) {
        if (sequence.size() > best && s.substr(0, sequence.size()) == sequence) {
            best = sequence.size();
            best_code = code;
        }
    }
    if (best > 0) {
        emit_key(out, best_code);
        return best;
    }
    if (s.size() < 2) return 0;
    const auto next = static_cast<unsigned char>(s[1]);
    if (next == '[') return decode_csi(s, out, skipping_);
    if (next == 'O') return decode_ss3(s, out, skipping_);
    if (next == 0x1B) { // Esc pressed, and another Esc or a sequence after it
        emit_key(out, keys::esc);
        return 1;
    }
    if (next >= 0x80) return 1; // Alt with a typed character: the character alone
    return 2;                   // Alt-x and Alt-Ctrl-x: no DOS code of ours
}

std::size_t key_decoder::decode_one(std::string_view s, std::vector<decoded_input>& out) {
    const auto b = static_cast<unsigned char>(s[0]);
    if (skipping_) {
        if (b >= 0x20 && b <= 0x3F) return 1;
        skipping_ = false;
        if (is_final(b)) return 1;
        // a control byte ends it and counts as itself
    }
    if (b == 0x1B) return decode_escape(s, out);
    if (b >= 0x80) return decode_utf8(s, out);
    if (b == 0x7F || b == 0x08)
        emit_key(out, keys::backspace);
    else if (b == '\r' || b == '\n')
        emit_key(out, keys::enter);
    else
        emit_key(out, b); // 0 (Ctrl-Space) gives nothing
    return 1;
}

void key_decoder::feed(std::string_view bytes, std::vector<decoded_input>& out) {
    held_.append(bytes);
    std::size_t at = 0;
    while (at < held_.size()) {
        const std::size_t used = decode_one(std::string_view(held_).substr(at), out);
        if (used == 0) break;
        at += used;
    }
    held_.erase(0, at);
}

void key_decoder::flush(std::vector<decoded_input>& out) {
    if (held_ == "\x1b") emit_key(out, keys::esc);
    held_.clear();
    skipping_ = false;
}

} // namespace platform
