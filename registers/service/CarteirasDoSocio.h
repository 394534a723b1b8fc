#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace vx {
class Session;
}
namespace vx::report {
struct Document;
}

namespace vx::registers {

// What the member's record sheet and cards print.
struct SocioDaCarteira
{
    int cdcli = 0;
    QString matricula, decli, endcli, baicli, cepcli, fonecli, rg, cpf, nacionalidade, naturalidade, estadoCivil,
        tipoSanguineo, filiacao, cnh, classificacao, placaNac, placaMun;
    QDate nascimento, admissao, aprovacao, validade;
    QString dependentes[4];
};

enum class Carteira { Socio, Benemerito, Dependente };
enum class LadoDaCarteira { Frente, Verso };

// The card field positions of "PosicaoCarteira.Txt", by card kind ("SE",
// "SB", "DP") and field code; a date field has its day, month and year.
struct PosicoesDasCarteiras
{
    QHash<QString, QList<QPointF>> campos; // "SE/NOME" -> positions in file units

    // Lines of another kind or code are left alone; a position that is not
    // a number is refused with the line.
    static PosicoesDasCarteiras Ler(const QString &texto);
    std::optional<QList<QPointF>> De(const QString &tipo, const QString &codigo) const;
};

// The member's record sheet over its pre-printed form and the member cards.
class CarteirasDoSocio
{
public:
    explicit CarteirasDoSocio(Session &session) : m_session(session) {}

    std::optional<SocioDaCarteira> PelaMatricula(const QString &matricula);
    std::optional<SocioDaCarteira> PeloCodigo(int cdcli);
    // The validity stored when it changed, on the member read only while
    // the registration box still holds its number; true when its row holds
    // that validity afterwards.
    bool GravarValidade(const SocioDaCarteira &socio, const QString &matricula, const QDate &validade,
                        const QDateTime &agora);

    // The record sheet, portrait or landscape, over the background picture
    // when one is given.
    static report::Document Ficha(const SocioDaCarteira &s, bool retrato, const QString &fundo);
    // One side of a card; `dependente` picks the dependant (0 to 3) of a
    // dependant card.
    static report::Document Imprimir(const SocioDaCarteira &s, Carteira carteira, LadoDaCarteira lado,
                                     const PosicoesDasCarteiras &posicoes, int dependente = 0);

private:
    Session &m_session;
};

} // namespace vx::registers
