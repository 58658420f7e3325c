#pragma once

#include <algorithm>
#include <iterator>

// Stable in-place merge sort without a buffer: recursive halving, merging by
// rotation (the order Qt's qStableSort gives, also for orders that are not
// strict weak orders).
namespace VStableMergeSort {

template <class It, class Less> void merge(It begin, It pivot, It end, Less& less)
{
    const auto len1 = std::distance(begin, pivot);
    const auto len2 = std::distance(pivot, end);
    if (len1 == 0 || len2 == 0)
        return;
    if (len1 + len2 == 2) {
        if (less(*pivot, *begin))
            std::iter_swap(pivot, begin);
        return;
    }
    It firstCut;
    It secondCut;
    decltype(std::distance(begin, end)) len2Half;
    if (len1 > len2) {
        firstCut = std::next(begin, len1 / 2);
        secondCut = std::lower_bound(pivot, end, *firstCut, less);
        len2Half = std::distance(pivot, secondCut);
    } else {
        len2Half = len2 / 2;
        secondCut = std::next(pivot, len2Half);
        firstCut = std::upper_bound(begin, pivot, *secondCut, less);
    }
    std::rotate(firstCut, pivot, secondCut);
    const It newPivot = std::next(firstCut, len2Half);
    merge(begin, firstCut, newPivot, less);
    merge(newPivot, secondCut, end, less);
}

template <class It, class Less> void sort(It begin, It end, Less less)
{
    const auto n = std::distance(begin, end);
    if (n < 2)
        return;
    const It mid = std::next(begin, n / 2);
    sort(begin, mid, less);
    sort(mid, end, less);
    merge(begin, mid, end, less);
}

} // namespace VStableMergeSort
