#pragma once

#include <QString>
#include <QStringList>

namespace vx {
class TDM;
}

namespace vx::sales::pedidos {

// The e-mail of a quote's proposal: sender name, subject and body as the
// customer reads them, sent from the installation's account with the
// proposal's PDF attached and the company's address in copy.
class EmailDaProposta
{
public:
    // One line each (the mail joins them as HTML lines); the closing
    // paragraph names the maker's site only when its setting is set.
    static QStringList Corpo(const QString &nomeDoCliente, const QString &numero, const QString &fantasia,
                             const QString &site);
    static QString Assunto(const QString &numero) { return QStringLiteral("Proposta Nr.: ") + numero; }
    static QString Remetente(const QString &fantasia, const QString &numero)
    {
        return fantasia.trimmed() + QStringLiteral(" - Proposta: ") + numero;
    }
    // vx::Error when the mail cannot be sent.
    static void Enviar(TDM &dm, const QString &para, const QString &nomeDoCliente, const QString &numero,
                       const QString &fantasia, const QString &anexo, const QString &copia);
};

} // namespace vx::sales::pedidos
