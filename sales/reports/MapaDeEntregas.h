#pragma once

#include "core/report/DisplayList.h"
#include "sales/reports/ListaDeCancelamentos.h"

#include <QDate>
#include <QDateTime>

namespace vx {
class Session;
}

// "Mapa de Entregas": where each order stands on its way to the customer.
namespace vx::sales::relatorios {

struct FiltroDoMapa
{
    bool mostrarCancelados = false;
    qint64 pedido = 0;
    int empresa = 0, romaneio = 0;
    QString expedidor, referencia; // the reference: the customer's order, without "-" and "/" too, or a plate
    QDate de, ate;
    enum class PeriodoPor { PrazoDeEntrega, Emissao, SaidaRomaneio, BaixaRomaneio } periodoPor = PeriodoPor::PrazoDeEntrega;
    enum class Situacao { Todas, EmAndamento, Entregues, Retornos, VemBuscar, NoAguardo } situacao = Situacao::Todas;
    enum class Ordem { Pedido, Nota, Emissao, Romaneio, Bairro } ordem = Ordem::Pedido;
};

struct FiltroDasPreVendas
{
    QDate de, ate;  // on the emission
    qint64 pedido = 0;
    int cliente = 0, empresa = 0;
    QString tipo;   // "IMEDIATA", "ENTREGAR", "VEM BUSCAR", "ENTREGUE", "RETORNADO", "IMPRIMIR ROM"; empty: all
};

// The orders that are not immediate deliveries, with their load, checker,
// driver and the user and date of each step.
ListaDeCancelados MapaDeEntregas(Session &s, const FiltroDoMapa &f);
// Every order of the period, cancelled ones too, with its "tipo".
ListaDeCancelados TodasAsPreVendas(Session &s, const FiltroDasPreVendas &f);
// The text of the delivery state ("Venda Cancelada" for a cancelled order).
QString TipoDaPreVenda(const QString &tpent, const QString &status);
// The distinct dispatching users, for "Expedidor".
QStringList Expedidores(Session &s);

const QList<ColunaDaLista> &ColunasDoMapa();
const QList<ColunaDaLista> &ColunasDasPreVendas();

report::Document ImprimirMapaDeEntregas(const ListaDeCancelados &l, const QString &titulo, const QString &periodo,
                                        const QString &empresa, const QDateTime &emissao);

} // namespace vx::sales::relatorios
