#pragma once

#include "boleto/engine/LayoutsDosBancos.h"
#include "boleto/engine/Tipos.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QStringList>

#include <functional>

namespace vx::boleto {

class BankRules;
class Boleto;
class Titulo;

// One remittance being built in memory: its finished lines and the counts
// of what was actually written, which the trailers report. Nothing reaches
// a file until every record is built and checked.
class Remessa
{
public:
    Remessa(const Boleto &boleto, const BankRules &banco, LayoutRemessa layout, const QDateTime &agora);

    const Boleto &componente() const { return *m_boleto; }
    LayoutRemessa layout() const { return m_layout; }
    QString layoutTexto() const { return m_layout == LayoutRemessa::c240 ? QStringLiteral("240") : QStringLiteral("400"); }
    QDateTime agora() const { return m_agora; }
    const QStringList &linhas() const { return m_linhas; }
    // Sequence of the next CNAB 400 record: lines already written + 1.
    int proximaSequencia() const { return int(m_linhas.size()) + 1; }

    // The bank's table for `registro` in this layout, or the default one.
    const RecordLayout &tabela(const QString &registro) const;
    // The record built from the values; `titulo` is null for headers and trailers.
    QString montar(const QString &registro, const Valores &valores, const Titulo *titulo) const;

    // A header or trailer line.
    void adicionar(const QString &linha, const QString &origem);
    // The CNAB 240 file header and lot header, both from the same values;
    // `ajuste` may change each line before it is added.
    void adicionarHeaders240(const Valores &valores, const std::function<QString(const QString &)> &ajuste = {});
    // A detail line of a title (a segment or a CNAB 400 detail record).
    void adicionarDetalhe(const QString &linha, const Titulo &titulo);
    // The title's CNAB 240 segments from the same values, numbered on
    // through the lot ("sequencia"); `ajuste` may change a line before it
    // is added (a bank that upper-cases its segments).
    void adicionarSegmentos(const QStringList &segmentos, Valores &valores, const Titulo &titulo,
                            const std::function<QString(const QString &)> &ajuste = {});

    // Counts since the header: detail records written, titles, their amounts.
    int registrosDeDetalhe() const { return m_registrosDeDetalhe; }
    int titulos() const { return m_titulos; }
    Currency valorDosTitulos() const { return m_valor; }
    // Called by the frame when a title's records are all written.
    void tituloEscrito(const Titulo &titulo);
    void zerarContadores();

private:
    void conferirComprimento(const QString &linha, const QString &origem) const;
    QString deMaiusculas(const QString &linha) const;

    const Boleto *m_boleto;
    const BankRules *m_banco;
    LayoutRemessa m_layout;
    QDateTime m_agora;
    QStringList m_linhas;
    int m_registrosDeDetalhe = 0;
    int m_titulos = 0;
    int m_linhasNoInicioDoTitulo = 0;
    Currency m_valor;
};

} // namespace vx::boleto
