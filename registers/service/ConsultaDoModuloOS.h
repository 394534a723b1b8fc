#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// One use of the service-order module's lookup: the grid's columns (the
// first is also the search and sort column), the table, a condition of the
// calling code and the integer field returned.
struct ConsultaDoModulo
{
    QStringList campos;
    QStringList titulos;
    QString tabela;
    QString campoRetorno;
    QString filtro;
};

// The lookups the callers use. Table, column names and condition come only
// from this list, never from typed text; the search text is bound.
namespace ConsultasDoModulo {
const ConsultaDoModulo &Especialidades();
const ConsultaDoModulo &ProdutosDeServico();
const ConsultaDoModulo &Tecnicos();
const ConsultaDoModulo &Procedimentos();
const ConsultaDoModulo &Acessorios();
// The known lookup with exactly these names (ignoring case and the
// condition's surrounding blanks); none for any other.
std::optional<ConsultaDoModulo> Conhecida(const QStringList &campos, const QString &tabela, const QString &campoRetorno,
                                          const QString &filtro);
} // namespace ConsultasDoModulo

// The rows whose first column starts with `texto`, ordered by it; every
// column of the table is selected so the returned field is always there.
struct ResultadoDoModulo
{
    QStringList colunas;
    QList<QVariantList> linhas;
};
ResultadoDoModulo PesquisarNoModulo(Session &session, const ConsultaDoModulo &consulta, const QString &texto);

} // namespace vx::registers
