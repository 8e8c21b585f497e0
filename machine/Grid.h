#pragma once
// The grid of keys, lamps and sockets: places 1-9 form the top row, 10-17 the
// middle row, shifted right by half a column, and 18-26 the bottom row.

struct TGridPlace {
    int Row;    // 0..2
    int Column; // within the row
    int Margin; // left margin of the row in pixels
};

constexpr int GridColumnWidth = 30;

constexpr TGridPlace GridPlace(int place) {
    if (place <= 9)
        return {0, place - 1, 20};
    if (place <= 17)
        return {1, place - 10, 35};
    return {2, place - 18, 20};
}

// Left edge of the key, lamp or socket at a place.
constexpr int GridLeft(int place) {
    const TGridPlace grid = GridPlace(place);
    return grid.Column * GridColumnWidth + grid.Margin;
}
