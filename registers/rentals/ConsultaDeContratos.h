#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers::rentals {

// The filters of the contract consultation; a blank text leaves its
// condition out, every value travels as a parameter.
struct FiltroDeContratos
{
    enum class Data { Inicio, Encerramento, Emissao };
    Data data = Data::Inicio;
    std::optional<QDate> ini, fim;
    QString empresa, locatario, locador, atendente, st, tipo, modelo, fiador, propriedade, contrato, cidade, bairro;
};

struct LinhaDeContrato
{
    qint64 contrato = 0;
    int codigo = 0;
    QString cliente, proprietario, propriedade, descricao, tipo, atendente, st;
    QDateTime inicio, final, pagamento; // pagamento: now for an open contract
    Currency preco;
    std::optional<int> qtd;
    Currency total; // PRECO × QTD to the cent
};

struct TotaisDeContratos
{
    int locacoes = 0;
    Currency total;      // rows not cancelled
    Currency canceladas; // cancelled rows
    Currency recebidas;  // cash payments of every row
    Currency ativas;     // open contracts ("A")
};

// The contracts with their customer, owner and attendant, by contract number.
QList<LinhaDeContrato> ConsultarContratos(Session &session, const FiltroDeContratos &filtro, const QDateTime &agora);
TotaisDeContratos TotalizarContratos(Session &session, const QList<LinhaDeContrato> &linhas);

// The distinct cities or districts of the contracts starting in the period
// (from the start at 00:00 to the end at noon).
QStringList LocaisDosContratos(Session &session, bool bairros, const std::optional<QDate> &ini,
                               const std::optional<QDate> &fim);

// A property of the "Propriedades" tab (the view v_Propriedades).
struct LinhaDePropriedade
{
    int codigo = 0, tipoDePropriedade = 0, contratos = 0;
    QString descricao, tipo, marca, modelo, numserie, anofab, obs, st;
    QDateTime proxManutencao, inicio, final;
    Currency prcmes, prcdia;
};
QList<LinhaDePropriedade> ConsultarPropriedades(Session &session);

} // namespace vx::registers::rentals
