#pragma once

#include "core/entities/TT_CFOP.h"

#include <QDateTime>

namespace vx {
class Session;
}

namespace vx::nfe {

// The register of fiscal operation codes: a code typed loads its row (or
// starts a new one), saving inserts or updates it, and a code that a
// stored invoice uses cannot be deleted.
class CadastroDeCFOP
{
public:
    explicit CadastroDeCFOP(Session &principal) : m_s(principal) {}

    // The row of the trimmed code, or a new row with that code.
    TT_CFOP Carregar(const QString &codigo) const;
    bool Existe(const QString &codigo) const;
    // Inserts the row when its code is new, else updates it; `agora` goes
    // into DTALTCFO. A blank code is refused.
    void Salvar(TT_CFOP &cfop, const QDateTime &agora);
    // False (and nothing deleted) when an invoice uses the code.
    bool Excluir(const QString &codigo);

    static QString MensagemEmUso() { return QStringLiteral("Erro!, Existe movimento para este CFOP!"); }

private:
    Session &m_s;
};

} // namespace vx::nfe
