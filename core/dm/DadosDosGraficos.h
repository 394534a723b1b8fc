#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace vx {

// The dashboard figures of one company, as one refresh computed them. They
// live with the terminal that asked for them: nothing is written to tables
// that other terminals read, so two terminals (or two companies) never wipe
// each other's charts.
struct TDadosDosGraficos
{
    struct Mes { int mes = 0; int ano = 0; Currency total; int anoFatAnt = 0; Currency totFatAnt; int mesAno = 0; };
    struct Dia { int dia = 0; int mes = 0; int ano = 0; Currency total; int mesFatAnt = 0; int anoFatAnt = 0; Currency totFatAnt; };
    struct Ligacoes { int dia = 0; int lig = 0; int ret = 0; };
    // One bar of a ranking: a code, its company (0 when none), a name, a total.
    struct Barra { QString codigo; int empresa = 0; QString nome; QString complemento; Currency total; };
    struct Valor { int dia = 0; Currency total; };
    struct Fluxo
    {
        int dia = 0;
        Currency APag, ARec, OutCred, AVista, Debitos, Saldo, DebMes, CredMes, AvMes;
    };

    int cdemp = 0;
    QDate hoje;

    QList<Mes> mesAMes;        // t_GrafMesAMes: months 1 to 12
    QList<Dia> diaADia;        // t_GrafDiaADia: days 1 to 31
    QList<Barra> itemDia;      // t_GrafItemDia: top 15 products of the day
    QList<Ligacoes> ligDia;    // t_GrafLigDia: 31 days of calls, when no product sold
    QList<Barra> fatCli;       // t_GrafFatCli
    QList<Barra> fatMrc;       // t_GrafFatMrc (brand in nome)
    QList<Barra> fatVen;       // t_GrafFatVen
    QList<Barra> fatBai;       // t_GrafFatBai (district in nome, city in complemento, a count)
    QList<Barra> fatSeg;       // t_GrafFatSeg (segment in nome)
    QList<Valor> pagDia;       // t_GrafPagDia: 31 days
    QList<Valor> recDia;       // t_GrafRecDia: 31 days
    QList<Fluxo> fluxo;        // t_GrafFluxo: 31 days
    QList<Barra> caixa;        // t_GrafCaixa (payment type)
    QList<Barra> desp;         // t_GrafDesp (account)
};

using TDadosDosGraficosPtr = std::shared_ptr<const TDadosDosGraficos>;

} // namespace vx

Q_DECLARE_METATYPE(vx::TDadosDosGraficosPtr)
