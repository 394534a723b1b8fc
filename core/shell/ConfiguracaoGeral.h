#pragma once

#include "core/entities/TT_CONFIG.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/util/Setting.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <map>

namespace vx {
class Session;
}

namespace vx::shell {

// One setting of the general settings, declared once: the page and group
// box it sits in, its caption, its T_CONFIG column (`setting.key`; the row
// is its store, `setting.group` the group box) and how it is edited. The
// screen's fields, the values they show and the save all come from this
// table.
struct AjusteGeral
{
    enum class Campo : std::uint8_t {
        Texto,       // one-line edit (Setting::Kind::Text, `maximum` its width)
        Inteiro,     // an integer column
        Numerico,    // an integer or percentage typed with the numeric key filter
        Valor,       // an amount shown and edited "1.234,50"
        Marca,       // a box stored "S"/"N"
        Lista,       // a pick list of `opcoes`
        Ambiente,    // the radio pair "Produção" = "P", "Homologação" = "H"
        Consulta,    // a code typed or chosen with F2 (`consulta`)
        Pagamento,   // a payment type (t_tpgto) chosen by name
        Condicao,    // a payment condition (t_fpgto) chosen by name
        Carteira,    // "Portador Carteira": "<cdban>-<deban>"
        Segredo,     // a password: never shown, an untouched box keeps it
        TextoLongo,  // the long default message
    };
    enum Pagina : std::uint8_t { Gerais = 0, Contas = 1, Outras = 2 };

    Pagina pagina = Gerais;
    Setting setting;
    Campo campo = Campo::Texto;
    QStringList opcoes = {};
    PedidoDeConsulta consulta = {};
    // Clicking the caption saves, as "&Confirmar" does.
    bool legendaConfirma = false;
    // The unit written after the field ("dias.", "%"), empty for none.
    QString unidade = {};

    QString coluna() const { return setting.key; }
    QString legenda() const { return setting.label; }
};

// The general settings (T_CONFIG, the row of key 1): the declarations, the
// values the screen shows and the save.
class ConfiguracaoGeral
{
public:
    static const QList<AjusteGeral> &Ajustes();
    static const AjusteGeral *Ajuste(const QString &coluna);
    static const QStringList &PaginasDaTela();

    // What the setting's field shows of the row: text for edits, lists and
    // lookups ("1.234,50" for amounts), bool for boxes, "P"/"H" for the
    // environments (a blank NFS-e environment takes the NF-e one), nothing
    // for secrets.
    static QVariant Mostrado(const AjusteGeral &ajuste, const TT_CONFIG &linha);

    // The new configuration: ConfigAtual with every shown column replaced by
    // the value typed (`valores`, by column, as the fields give them: text or
    // bool); secrets only when typed; the columns the screen does not show
    // but copies kept from the row as read when the screen opened (`lida`).
    // Special values: "Validade do Orçamento" 0 is 5, a proxy port that is no
    // number is 0, a "Portador Carteira" without a bank code keeps the stored
    // one, proxy host, user and password and the long message trimmed.
    // Raises vx::Error naming the field for a value that does not fit its
    // column; nothing is changed then.
    static TT_CONFIG NovaConfiguracao(const TT_CONFIG &atual, const TT_CONFIG &lida,
                                      const std::map<QString, QVariant> &valores);

    // Writes the row by its key, every column but the schema version.
    // Raises on failure (nothing written).
    static void Gravar(Session &conexao, const TT_CONFIG &config);
};

} // namespace vx::shell
