#pragma once

#include "fiscal/sintegra/GeracaoDoSintegra.h"

#include <QStringList>

namespace vx {
class Session;
}

namespace vx::test {

// Rows of a fixture file, one a line: the table, then "COLUMN=value" pairs,
// all separated by "|" ("T_NFS|CDEMP=1|NUMNF=10|EMIS=2026-03-05"). Values
// are converted by the column's type and bound; "#" starts a comment line.
// A line "PEDIDO|empresa=1|inicio=2026-03-01|fim=2026-03-31" is the run's
// request, returned through `pedido` and not inserted.
void CarregarLinhas(Session &sessao, const QString &arquivo, sintegra::PedidoDoSintegra *pedido = nullptr);

// The log of a run as text, one line a line with its colour before it
// ("erro: ", "ok: ", "info: "); emptied as the run empties it.
class LogEmTexto final : public sintegra::IDestinoDoLog
{
public:
    void limpar() override { linhas.clear(); }
    void adicionar(const sintegra::LinhaDoLog &linha) override;
    QByteArray texto() const;
    bool contem(const QString &parte) const;

    QStringList linhas;
};

} // namespace vx::test
