#pragma once
// What the sea distance matrix was last filled from: forgotten when the matrix is freed or made.

// The matrix no longer holds the bytes of the file CalcNavalDistances last read into it.
void ForgetSeaDistanceRead();
