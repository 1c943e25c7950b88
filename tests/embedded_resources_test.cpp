// What every executable carries: the star catalogue (RCDATA 201 on Windows, linked-in data
// natively) and, on Windows, the attribution text as RCDATA 202.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "data/catalog_resource.h"
#include "data/star_catalog.h"

#ifdef _WIN32
#include <windows.h>
#endif

TEST(EmbeddedResources, CatalogueIsFoundInPlaceAndValid) {
    const ResourceBytes resource = findCatalogResource();
    ASSERT_NE(resource.data, nullptr);
    EXPECT_EQ(resource.size, CatalogBytes);
    ASSERT_TRUE(isValidCatalog(resource.data, resource.size));
    const StarRecord& first = catalogFirstStar(resource.data)[0];
    // Copies: in the resource the 64-bit fields sit 4 bytes off their natural alignment, where no
    // reference to them may bind.
    EXPECT_EQ(std::int64_t{first.raE8}, 314142312);
    EXPECT_EQ(std::int64_t{first.decE8}, -8836287286);
    EXPECT_EQ(std::string(first.tycho, sizeof first.tycho), "9502 00209 1");
    EXPECT_EQ(first.hip, 1007);
}

#ifdef _WIN32
TEST(EmbeddedResources, AttributionTextIsRcdata202InAsciiWithCrLf) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(202), RT_RCDATA);
    ASSERT_NE(info, nullptr);
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, info)));
    ASSERT_NE(bytes, nullptr);
    const std::string text(bytes, SizeofResource(module, info));
    EXPECT_NE(text.find("Tycho-2"), std::string::npos);
    EXPECT_NE(text.find("d3-celestial"), std::string::npos);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    for (const char c : text) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
}
#endif
