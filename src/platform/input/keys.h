#pragma once
// Key codes of the input layer. Printable keys use their lower-case ASCII code (Key::A == 'a'),
// so the backend can pass character keys straight through; the others have fixed codes.
namespace wex {

enum class Key : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // the back key on desktop
    Space = 32,
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Left = 1000, Right, Up, Down,
    Home, End,
};

constexpr Key keyFromChar(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return static_cast<Key>(c);
}

}  // namespace wex
