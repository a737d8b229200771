// Fictional families with Persian names and an English copy of each, as
// outlines of COutlineSource's "Persian|English" lines.
#pragma once

// Five generations, sixty people: the outline the tree tests show in every
// language.
extern const char* const g_pszFamilyOutline;

// Fourteen people whose places in a genealogy chart are worked out by hand:
// A with children B, D, G; B with C; D with E, F; G with H, K, L; H with I,
// J; A's sibling M with N, numbered 1 to 14 in that order.
extern const char* const g_pszSmallFamilyOutline;
