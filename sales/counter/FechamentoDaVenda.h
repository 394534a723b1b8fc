#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales {

// What the counter hands to the sale-confirmation dialog ("Confirmar
// Venda") before it shows it. A salesperson already logged in at the main
// form is marked as confirmed: his password never travels into the dialog.
struct FechamentoDaVenda
{
    int Tag = 1;
    QStringList destino;     // "Impressora padrão" and the customer's e-mail (or a hint)
    int destinoIndice = 0;
    int DbSep = 0;           // 0 "IMEDIATA", 1 "ENTREGAR", 2 "VEM BUSCAR"
    QString deven = QStringLiteral("...");
    QString DBEdit1;         // the salesperson's code
    bool vendedorConfirmado = false;
    QString ed_end, ed_comp, ed_bairro, ed_cep, ed_cidade, ed_uf, ed_ref, contato;
    int PageControl1 = 0;
    bool BitBtn1 = true;
    int cliente = 0;
    bool CBIndic = true;
    QString RichEdit1;       // the standard long note
    QString TelaDaChamada;
};

struct DadosDaConfirmacaoDaVenda
{
    int cdcli = 0;
    int empcli = 0;
    int codcons = 0;              // the configured consumer: no address, no choice box
    QString entregaPadrao;        // t_config.ENTREGAPADRAO
    QString obsLongPad;           // t_config.OBSLONGPAD
    QString vendedorDoPDV;        // the counter's salesperson code
    QString vendedorLogado;       // the main form's logged-in salesperson; empty when none
    QString telaDaChamada;
};

// The customer's mark (1 to 5) for the attendance of the sale, with its status time.
void GravarAvaliacaoDoAtendimento(Session &s, qint64 nrven, int empven, int cdven, int nota, const QDateTime &agora);

// AbrirTeladeFechamentoDaVenda's filling of the dialog, from the customer's row.
FechamentoDaVenda PrepararFechamentoDaVenda(Session &s, const DadosDaConfirmacaoDaVenda &d);

} // namespace vx::sales
