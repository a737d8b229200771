// A fictional family of five generations, sixty people with Persian names
// and an English copy of each: the outline the tree tests show in every
// language (COutlineSource's "Persian|English" lines).
#pragma once

extern const char* const g_pszFamilyOutline;
