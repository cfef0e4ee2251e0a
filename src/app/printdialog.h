// SPDX-License-Identifier: MIT
#pragma once

#include "app/dialogprovider.h"
#include "view/mapscene.h"
#include "view/pagelayout.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QTimer;

namespace qor {

/// The print dialog: hex size, paper, orientation, margins, overlap and what to write on
/// the map, with a live preview of the sheets (zoom in, zoom out, fit) and their count.
/// The orientation is Automatic unless chosen: the way with fewer sheets, or for Quick
/// the way the map prints larger; what each way gives is shown beside it. Quick has no
/// hex size to set: the size the page gives is shown in its place. "Print..." and "Save as
/// PDF..." close it with the choice (see choice()); the window then asks for the printer
/// or the file. A layout that cannot be made (a hex size that is not a length, more than
/// 1000 sheets) shows why in place of the count and leaves both buttons disabled.
///
/// The controls carry object names for tests: "HexSize" (an editable list of presets),
/// "QuickHexSize", "Paper", "Orientation", "OrientationCounts", "Margin", "Overlap",
/// "HexNumbers", "HexGrid", "LevelTags", "TerrainKey", "PageCount", "Preview", "PreviewZoomIn",
/// "PreviewZoomOut", "PreviewFit", "PrintButton", "PdfButton".
class PrintDialog final : public QDialog {
    Q_OBJECT
public:
    PrintDialog(const MapScene& s, const PrintOptions& initial, QWidget* parent = nullptr);
    ~PrintDialog() override;

    /// The print as the controls set it up.
    PrintOptions options() const;
    /// The options and where the print goes, as the dialog was closed.
    PrintChoice choice() const { return {options(), to_pdf_}; }
    /// The sheets the current settings make; 0 when they make no layout.
    int pageCount() const { return page_count_; }
    /// Why the current settings make no layout; empty when they do.
    QString layoutError() const { return layout_error_; }

    /// Lays the sheets out again and redraws the preview now (otherwise this follows
    /// each change of a control after a short pause).
    void refresh();

private:
    void buildControls(const PrintOptions& initial);
    void paintPreview(QPrinter* printer);
    void settingsChanged();
    void showOrientations(const PrintOptions& o);

    MapScene s_;
    PrintMode mode_;
    QString map_name_;
    QComboBox* hex_size_ = nullptr;
    QComboBox* paper_ = nullptr;
    QComboBox* orientation_ = nullptr;
    QLabel* orientation_counts_ = nullptr;
    QLabel* quick_hex_size_ = nullptr;
    QDoubleSpinBox* margin_ = nullptr;
    QDoubleSpinBox* overlap_ = nullptr;
    QCheckBox* hex_numbers_ = nullptr;
    QCheckBox* hex_grid_ = nullptr;
    QCheckBox* level_tags_ = nullptr;
    QCheckBox* terrain_key_ = nullptr;
    QLabel* page_count_label_ = nullptr;
    QPushButton* print_button_ = nullptr;
    QPushButton* pdf_button_ = nullptr;
    std::unique_ptr<QPrinter> preview_printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QTimer* refresh_timer_ = nullptr;
    QSizeF custom_paper_mm_; ///< the paper of `initial` when it is none of the named ones
    PageLayout layout_;
    int page_count_ = 0;
    QString layout_error_;
    bool to_pdf_ = false;
};

/// "Quick", "Semi-Quick" or "Safe".
QString print_mode_name(PrintMode mode);

} // namespace qor
