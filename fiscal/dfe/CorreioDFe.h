#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vx::dfe {

// One message of a fiscal component (NF-e, NFS-e): the texts of its lines,
// the files attached, the document's own text under its file name, and every
// address.
struct TMensagemDFe
{
    QString Para;
    QString Assunto;
    QStringList Mensagem;
    QStringList CC;
    QStringList Anexos;
    // The document's text attached under NomeArq; nothing when NomeArq is empty.
    QByteArray Stream;
    QString NomeArq;
    QStringList ReplyTo;
    QStringList BCC;
};

// The mailer a fiscal component is linked to (its MAIL). The components stay
// free of the program's mail account and SMTP; the app links the mailer it has.
class ICorreioDFe
{
public:
    virtual ~ICorreioDFe();
    // Raises with the mailer's own message when the message does not go.
    virtual void Enviar(const TMensagemDFe &mensagem) = 0;
};

} // namespace vx::dfe
