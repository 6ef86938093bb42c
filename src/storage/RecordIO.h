#pragma once
// The two IO objects that the record layouts (DocumentRecords.h) are walked with:
// RecordWriter writes the fields, RecordReader reads them back into the fields.
#include "storage/BinaryWriter.h"
#include "storage/BoundedReader.h"
#include "storage/DocumentRecords.h"
#include "storage/StringReaderWriter.h"

#include <algorithm>
#include <cassert>

namespace brevora::records {

class RecordWriter {
public:
    explicit RecordWriter(BinaryWriter& w) : w_(w) {}

    template <class F>
    void record(std::size_t size, F&& f)
    {
        const std::size_t start = w_.size();
        f();
        assert(w_.size() - start <= size);
        w_.zeros(start + size - w_.size());
    }
    void sig(const char*, const std::array<char, 4>& v) { w_.bytes({v.data(), v.size()}); }
    void i32(const char*, std::int32_t v) { w_.i32(v); }
    // Negative sizes are written as 0, so that the writer never makes a file its reader
    // refuses.
    void count(const char*, std::int32_t v) { w_.i32(std::max(v, 0)); }
    void flag(const char*, bool v) { w_.u8(v ? 1 : 0); }
    void f64(const char*, double v) { w_.f64(v); }
    void pad(std::size_t n) { w_.zeros(n); }
    void reserved(std::int32_t v) { w_.i32(v); }
    void signature(std::int32_t v) { w_.i32(v); }
    void chars(const char*, const std::string& v, std::size_t n) { StringReaderWriter::writeFixed(w_, v, n); }
    // The password never goes into a document file.
    void password(const std::string&, std::size_t n) { w_.zeros(n); }
    void str(const char*, const std::string& v) { StringReaderWriter::write(w_, v); }
    template <std::size_t N>
    void strs(const char*, const std::array<std::string, N>& a)
    {
        for (const std::string& s : a)
            StringReaderWriter::write(w_, s);
    }
    template <std::size_t N>
    void ints(const char*, const std::array<std::int32_t, N>& a)
    {
        for (std::int32_t v : a)
            w_.i32(v);
    }
    void list(const char*, const std::vector<std::string>& v) { StringReaderWriter::writeList(w_, v); }
    template <class F>
    void nested(const char*, F&& f) { f(); }

    // Exactly rows x columns cells, as the reader expects; a short cell array is made up
    // with empty cells.
    template <class F>
    void cells(const TableBox& t, F&& f)
    {
        if (t.rows <= 0 || t.columns <= 0)
            return;
        const std::size_t n = std::size_t(t.rows) * std::size_t(t.columns);
        static const TableCell emptyCell;
        for (std::size_t i = 0; i < n; ++i)
            f(i < t.cells.size() ? t.cells[i] : emptyCell);
    }
    std::int32_t fileVersion() const { return kFileVersion; }

private:
    BinaryWriter& w_;
};

class RecordReader {
public:
    RecordReader(BoundedReader& r, std::int32_t fileVersion) : r_(r), fileVersion_(fileVersion) {}

    // The whole record must be there before any field of it is read.
    template <class F>
    void record(std::size_t size, F&& f)
    {
        r_.require(size);
        const std::size_t start = r_.pos();
        f();
        r_.skip(start + size - r_.pos());
    }
    void sig(const char*, std::array<char, 4>& v)
    {
        std::string_view b = r_.bytes(4);
        std::copy(b.begin(), b.end(), v.begin());
    }
    void i32(const char*, std::int32_t& v) { v = r_.i32(); }
    void count(const char*, std::int32_t& v) { v = r_.i32(); }
    void flag(const char*, bool& v) { v = r_.u8() != 0; }
    void f64(const char*, double& v) { v = r_.f64(); }
    void pad(std::size_t n) { r_.skip(n); }
    void reserved(std::int32_t) { r_.skip(4); }
    void signature(std::int32_t& v) { v = r_.i32(); }
    void chars(const char*, std::string& v, std::size_t n) { v = StringReaderWriter::readFixed(r_, n); }
    void password(std::string& v, std::size_t n) { v = StringReaderWriter::readFixed(r_, n); }
    void str(const char*, std::string& v) { v = StringReaderWriter::read(r_); }
    template <std::size_t N>
    void strs(const char*, std::array<std::string, N>& a)
    {
        for (std::string& s : a)
            s = StringReaderWriter::read(r_);
    }
    template <std::size_t N>
    void ints(const char*, std::array<std::int32_t, N>& a)
    {
        for (std::int32_t& v : a)
            v = r_.i32();
    }
    void list(const char*, std::vector<std::string>& v) { v = StringReaderWriter::readList(r_); }
    template <class F>
    void nested(const char*, F&& f) { f(); }

    // rows x columns cells, the size checked against the bytes left before any cell
    // is made.
    template <class F>
    void cells(TableBox& t, F&& f)
    {
        if (t.rows < 0 || t.columns < 0)
            throw FormatError{"Bad table size " + std::to_string(t.rows) + " x "
                              + std::to_string(t.columns) + ". File may be damaged."};
        const long long n = static_cast<long long>(t.rows) * t.columns;
        r_.requireItems(n, kMinCell, "cell count");
        t.cells.clear();
        t.cells.reserve(static_cast<std::size_t>(n));
        for (long long i = 0; i < n; ++i) {
            t.cells.emplace_back();
            f(t.cells.back());
        }
    }
    std::int32_t fileVersion() const { return fileVersion_; }

private:
    BoundedReader& r_;
    std::int32_t fileVersion_;
};

} // namespace brevora::records
