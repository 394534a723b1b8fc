#pragma once

#include "core/db/Session.h"
#include "tests/support/NFeAssinadaDeTeste.h"
#include "tests/support/TestIcpBrasil.h"

#include <QFile>
#include <QString>

#include <stdexcept>

#include "vx_source_dir.h"

namespace vx::test {

// The supplier's genuine NF-e, signed by the test ICP chain, in a file of
// the test's home; the company is its recipient and the chain's roots are
// trusted while the object lives.
struct NotaDoFornecedor
{
    explicit NotaDoFornecedor(Session &db, const QString &pasta) : arquivo(pasta + QStringLiteral("/nfe-fornecedor.xml"))
    {
        db.command(QStringLiteral("UPDATE T_EMP SET CNPJEMP = '45723174000110', IEEMP = '454000000111' WHERE CDEMP = 1"));
        QFile fonte(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"));
        QFile f(arquivo);
        if (!fonte.open(QIODevice::ReadOnly) || !f.open(QIODevice::WriteOnly))
            throw std::runtime_error("fixture missing");
        f.write(NFeProcAssinada(QString::fromUtf8(fonte.readAll()).trimmed(), TestIcpBrasil::instance().certificado({}))
                    .toUtf8());
        qputenv("VENDRIX_ICPBRASIL_CA", TestIcpBrasil::instance().caFile().toLocal8Bit());
    }
    ~NotaDoFornecedor() { qunsetenv("VENDRIX_ICPBRASIL_CA"); }
    NotaDoFornecedor(const NotaDoFornecedor &) = delete;
    NotaDoFornecedor &operator=(const NotaDoFornecedor &) = delete;
    QString arquivo;
};

} // namespace vx::test
