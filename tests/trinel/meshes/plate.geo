// A plate 100 x 60 mm with a hole of 15 mm radius, in millimetres.
lc = 14;
Point(1) = {0, 0, 0, lc};
Point(2) = {100, 0, 0, lc};
Point(3) = {100, 60, 0, lc};
Point(4) = {0, 60, 0, lc};
Point(5) = {50, 30, 0, lc};
Point(6) = {65, 30, 0, lc};
Point(7) = {35, 30, 0, lc};
Line(1) = {1, 2};
Line(2) = {2, 3};
Line(3) = {3, 4};
Line(4) = {4, 1};
Circle(5) = {6, 5, 7};
Circle(6) = {7, 5, 6};
Curve Loop(1) = {1, 2, 3, 4};
Curve Loop(2) = {5, 6};
Plane Surface(1) = {1, 2};
