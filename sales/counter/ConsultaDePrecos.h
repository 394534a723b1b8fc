#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales {

// How the typed text searches: digits only are a code or a barcode; a
// leading blank searches inside the description, two leading blanks the
// brand; anything else the start of the description.
enum class FormaDaBusca { CodigoOuBarras, InicioDaDescricao, ContemNaDescricao, InicioDaMarca };
FormaDaBusca FormaDe(const QString &digitado);

struct PrecoConsultado
{
    int cditem = 0;
    QString descricao;
    Currency preco;
};

// The price lookup of the register's large-print screen. The matches are
// read a page at a time, so a search that matches a whole catalogue costs
// one page until the list is scrolled.
class ConsultaDePrecos
{
public:
    ConsultaDePrecos(Session &session, int empresa, QDate hoje);

    // Starts a search; an empty text matches nothing.
    void Pesquisar(const QString &digitado);
    // The next `quantos` matches after those already read, ordered by
    // description and code.
    QList<PrecoConsultado> Proximos(int quantos);
    bool TemMais() const { return m_temMais; }

    // The price of one product, lowered to its latest promotion's price
    // while that promotion is active and valid today.
    Currency PrecoComPromocao(int cditem, Currency preco);

private:
    Session &m_session;
    int m_empresa;
    QDate m_hoje;
    QString m_onde;
    QVariantList m_valores;
    int m_lidos = 0;
    bool m_temMais = false;
};

} // namespace vx::sales
