// The icon compiled into the program: every size decodes with its
// transparency, and a window keeps the whole set for the window manager.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>

#include "app/app_icon.h"

namespace {
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

wxImage ImageOf(int size) {
  const wxIcon icon = ZeltoIcons().GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
  if (!icon.IsOk()) return wxImage();
  wxBitmap bitmap;
  bitmap.CopyFromIcon(icon);
  return bitmap.ConvertToImage();
}
}  // namespace

TEST(ZeltoIcons, HoldEverySize) {
  EXPECT_EQ(ZeltoIcons().GetIconCount(), std::size(kSizes));
  for (int size : kSizes) {
    const wxImage image = ImageOf(size);
    ASSERT_TRUE(image.IsOk()) << size;
    EXPECT_EQ(image.GetWidth(), size);
    EXPECT_EQ(image.GetHeight(), size);
  }
}

TEST(ZeltoIcons, KeepTheirTransparency) {
  // A rounded tile: the corners must show the panel or title bar behind them.
  for (int size : kSizes) {
    const wxImage image = ImageOf(size);
    ASSERT_TRUE(image.IsOk() && image.HasAlpha()) << size;
    EXPECT_EQ(image.GetAlpha(0, 0), 0) << size;
    EXPECT_EQ(image.GetAlpha(size / 2, size / 2), 255) << size;
  }
}

TEST(ZeltoIcons, AWindowKeepsThemAll) {
  auto frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "zelto");
  frame->SetIcons(ZeltoIcons());
  EXPECT_EQ(frame->GetIcons().GetIconCount(), std::size(kSizes));
}
