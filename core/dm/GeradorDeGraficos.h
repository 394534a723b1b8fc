#pragma once

#include "core/dm/DadosDosGraficos.h"

#include <QDate>

#include <functional>

namespace vx {

class Session;

// The builders of one dashboard refresh (the original TDMGeraGraficos), run
// in order on the refresh's own connection. They only read the business
// tables. A failing builder is logged with its tag in "GeraGraficos.log"
// and the refresh goes on.
class TGeradorDeGraficos
{
public:
    struct Parametros
    {
        int cdemp = 0;
        // "S": sales figures come from issued invoices.
        bool faturamentoPorNF = false;
        QDate hoje;
    };

    TGeradorDeGraficos(Session &conexao, Parametros parametros);

    // Runs the nineteen builders; `parar` is asked before each one. The
    // tables of the conditional builders keep the content of `anterior`
    // while their condition does not hold. Returns the figures, or null when
    // stopped.
    std::shared_ptr<TDadosDosGraficos> Executar(const TDadosDosGraficos *anterior = nullptr,
                                                const std::function<bool()> &parar = {});

    // The month-by-month table of the sales-report screen for one company
    // (0: all companies) and two years.
    QList<TDadosDosGraficos::Mes> InsereValoresGrafico(int cdemp, int anoBase, int anoAnterior);
    int GetAnoPrimeiraVenda();
    int GetAnoUltimaVenda();

    static QString ArquivoDeLog();
    static void Logar(const QString &texto);

private:
    struct Intervalo;
    QList<QPair<int, Currency>> totaisPor(const char *parte, const Intervalo &i, bool caixa, int cdemp, bool todas);
    QList<TDadosDosGraficos::Barra> ranking(const QString &sql, const QVariantList &valores, int colunas);

    void mesAMes(TDadosDosGraficos &d);
    void diaADia(TDadosDosGraficos &d);
    void produtos(TDadosDosGraficos &d);
    void clientes(TDadosDosGraficos &d);
    void marcas(TDadosDosGraficos &d);
    void vendedores(TDadosDosGraficos &d);
    void pagar(TDadosDosGraficos &d);
    void receber(TDadosDosGraficos &d);
    void fluxo(TDadosDosGraficos &d);
    void recebimentosDeCaixa(TDadosDosGraficos &d);
    void clientesPorContasAReceber(TDadosDosGraficos &d);
    void bairros(TDadosDosGraficos &d);
    void segmentos(TDadosDosGraficos &d);
    void despesas(TDadosDosGraficos &d);

    QString parte(const char *qual, const QString &coluna) const;

    Session &m_conexao;
    Parametros m_p;
};

} // namespace vx
