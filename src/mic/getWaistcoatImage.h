#pragma once

class QString;

// The vest picture of a union-room member for its job value and sex.
QString getWaistcoatImage(int job, int sex);
