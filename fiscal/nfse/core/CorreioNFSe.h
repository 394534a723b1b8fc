#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vx::nfse {

// One message of the NFS-e component: the texts of its lines, the files
// attached, the note's own text under its file name, and every address.
struct TMensagemNFSe
{
    QString Para;
    QString Assunto;
    QStringList Mensagem;
    QStringList CC;
    QStringList Anexos;
    // The note's text attached under NomeArq; nothing when NomeArq is empty.
    QByteArray Stream;
    QString NomeArq;
    QStringList ReplyTo;
    QStringList BCC;
};

// The mailer the component is linked to (its MAIL). The component stays free
// of the program's mail account and SMTP; the app links the mailer it has.
class ICorreioNFSe
{
public:
    virtual ~ICorreioNFSe();
    // Raises with the mailer's own message when the message does not go.
    virtual void Enviar(const TMensagemNFSe &mensagem) = 0;
};

} // namespace vx::nfse
