// A rectangle 80 x 40 mm meshed in quadrangles only.
lc = 20;
Point(1) = {0, 0, 0, lc};
Point(2) = {80, 0, 0, lc};
Point(3) = {80, 40, 0, lc};
Point(4) = {0, 40, 0, lc};
Line(1) = {1, 2};
Line(2) = {2, 3};
Line(3) = {3, 4};
Line(4) = {4, 1};
Curve Loop(1) = {1, 2, 3, 4};
Plane Surface(1) = {1};
Recombine Surface{1};
