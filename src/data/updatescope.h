#pragma once

class TDBDataModule;

namespace data {

// A save of several statements on the data module's write query (a document's header and lines,
// a bulk import, a move to the archive). The write transaction starts with the scope and commit()
// commits it once at the end; a scope left without commit(), by an exception above all, rolls
// everything back, so no later write can ever commit half of this one. One scope at a time: a
// write started while another is open is refused.
class UpdateScope {
public:
    explicit UpdateScope(TDBDataModule& module);
    ~UpdateScope();
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

    // Throws when the transaction was rolled back meanwhile (a write error shown inside the
    // scope does that): what was written is gone, and that must not pass for a save.
    void commit();

private:
    TDBDataModule& m_module;
    bool m_done = false;
};

} // namespace data
