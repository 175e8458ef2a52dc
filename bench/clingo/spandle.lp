% Spandle's rules as an answer-set programme. The facts give the grid and the letters:
%   cell(C,R)      every cell of the grid (column, row, from 0)
%   blank(C,R)     a cell to fill: a letter or black
%   given(C,R,K)   a given letter, by its character code
%   copies(K,N)    N copies of the letter with code K are still to place
%   consec.        no two touching cells hold equal letters or letters next in code
%   lines.         two equal letters share no row, column or diagonal
% The blank cells that take no letter are the blacks.

#defined given/3.
kind(K) :- copies(K,_).
{ put(C,R,K) : kind(K) } 1 :- blank(C,R).
:- copies(K,N), #count{ C,R : put(C,R,K) } != N.

holds(C,R,K) :- put(C,R,K).
holds(C,R,K) :- given(C,R,K).

touch(C,R,D,S) :- cell(C,R), cell(D,S), |C-D| <= 1, |R-S| <= 1, (C,R) != (D,S).
inline(C,R,D,S) :- cell(C,R), cell(D,S), C = D, R != S.
inline(C,R,D,S) :- cell(C,R), cell(D,S), R = S, C != D.
inline(C,R,D,S) :- cell(C,R), cell(D,S), |C-D| = |R-S|, C != D.

% A placed letter is tested against every other letter; two givens are not tested.
:- consec, put(C,R,K), holds(D,S,L), touch(C,R,D,S), |K-L| <= 1.
:- lines, put(C,R,K), holds(D,S,K), inline(C,R,D,S).

#show put/3.
