#pragma once
// A spreadsheet workbook read whole into memory: its sheets in workbook order, each a grid
// of rows and cells counted from 0. A cell nobody wrote is absent, and so is a row with no
// cell, as the file formats themselves keep them; a cell that holds a number also carries
// the number's text, so a header or a key reads the same whatever the author typed.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mi::sheet {

struct Cell {
    enum class Kind { String, Number, Boolean, Date };
    Kind kind = Kind::String;
    // The cell as text: strings as they are, numbers in the shortest form that reads back
    // ("3", "2.5"), booleans "TRUE" / "FALSE", dates and times as the reader gives them.
    std::string text;
    double number = 0;  // Number (and Boolean as 0 or 1)

    bool IsString() const { return kind == Kind::String; }
};

class Row {
public:
    // The cell in column `column`, or nullptr when it is absent.
    const Cell* GetCell(int column) const;
    // One past the last column that holds a cell; 0 for a row with none.
    int LastCellNum() const { return static_cast<int>(cells_.size()); }
    void SetCell(int column, Cell cell);

private:
    std::vector<std::optional<Cell>> cells_;
};

class Sheet {
public:
    explicit Sheet(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // The row `row`, or nullptr when it is absent.
    const Row* GetRow(int row) const;
    // The index of the last row that holds a cell; -1 for an empty sheet.
    int LastRowNum() const { return static_cast<int>(rows_.size()) - 1; }
    // The cell at (row, column), or nullptr.
    const Cell* GetCell(int row, int column) const;

    void SetCell(int row, int column, Cell cell);

private:
    std::string name_;
    std::vector<std::optional<Row>> rows_;
};

class Workbook {
public:
    // The first sheet named exactly `name`, or nullptr.
    const Sheet* GetSheet(std::string_view name) const;
    std::vector<std::string> SheetNames() const;
    const std::vector<Sheet>& sheets() const { return sheets_; }
    Sheet& sheet(size_t index) { return sheets_[index]; }
    Sheet& AddSheet(std::string name);

private:
    std::vector<Sheet> sheets_;
};

// A number as a cell shows it: the shortest digits that read back, in plain notation from
// 0.00001 up to 10^15 ("100000", "0.1") and with an exponent beyond ("1e+20").
std::string NumberText(double value);
std::string NumberText(float value);

}  // namespace mi::sheet
