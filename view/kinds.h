// Codes that select pictures, besides the piece codes of the puzzle.
#pragma once

// Cell picture kinds 0 to 4 select KARA_MASU(0) to KARA_MASU(4).
constexpr int 桝種類数 = 5;

// Figure kinds.
constexpr int WIN = 100;
constexpr int LOSE = 101;
constexpr int VIC = 102;
constexpr int CHUI = 103;
constexpr int OH = 104;
constexpr int GATTU = 105;

// Fade frames, drawn like piece codes by 描画_駒.
constexpr int KIE1 = 1;
constexpr int KIE2 = 2;
