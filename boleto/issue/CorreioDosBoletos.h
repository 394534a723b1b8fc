#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
struct Setting;
struct TEmail;
class TT_EMP;
}

namespace vx::boleto {

class Boleto;

// The address of the picture at the top of the payment-link message.
const Setting &LogoDoEmailDeBoletos();

struct TituloDoEmail
{
    QString barcode, link, numnf;
};

// What the payment-link message shows.
struct DadosDoEmailDeBoletos
{
    QString logo, fantasia;          // the logged company's picture address and trade name
    QString cliente, descricao;      // the customer's name, what is charged (DECTA)
    QString telefone, email, contato; // the logged company's DDD and phone, e-mail and contact
    QList<TituloDoEmail> titulos;
};

// The description in capitalised words, then " REF.: NF Nr. " and the first
// title's invoice when it has one; empty without titles.
QString AssuntoDoEmailDeBoletos(const QString &descricao, const QList<TituloDoEmail> &titulos);
// The HTML lines, every inserted value escaped; with several titles each
// block is headed "Parcela i"; only https links become links.
QStringList CorpoDoEmailDeBoletos(const DadosDoEmailDeBoletos &dados);

// Both go over TLS from the first byte, as the sender's mailbox (port 465) takes them.
// Sends the payment-link message from the sender account. Raises what the
// mailer raises; an address without "@" is refused before anything is sent.
void EnviarEmailDosLinks(const TEmail &conta, const QString &arquivoDaCA, const QString &destinatario,
                         const QString &nomeDoDestinatario, const QString &nomeDoRemetente,
                         const DadosDoEmailDeBoletos &dados);

// The component's boletos as one PDF attached, subject "Boleto -" and the
// payer's name, body "SEGUE EM ANEXO BOLETO DE COBRANÇA", to `destinatario`
// in lower case (the company's own e-mail when empty). Refused, with
// nothing sent, when there is no address at all.
void EnviarBoletoEmail(Boleto &boleto, const TEmail &conta, const QString &arquivoDaCA, const QString &destinatario,
                       const QString &nome, const TT_EMP &empresa);

} // namespace vx::boleto
