#pragma once

#include <QString>
#include <QStringList>

// The e-mail of an issued invoice from the consultation: its XML file, the
// message's lines, subject and sender name.
namespace vx::sales::relatorios::notas {

// The invoice's stored XML path (trimmed) when that file exists; else the
// company's NFC-e folder (model "65") or NF-e folder (any other model),
// "enviados" and the key's "-nfe.xml".
QString ArquivoXmlDaNota(const QString &xmlGravado, const QString &modelo, const QString &chave,
                         const QString &pastaNFC, const QString &pastaNFe);

// The lines of the message; the default consumer customer is not named.
QStringList CorpoDoEmail(const QString &nomeDoCliente, const QString &numero, bool consumidorPadrao,
                         const QString &fantasia, const QString &sistema, const QString &site);
QString AssuntoDoEmail(const QString &fantasia, const QString &numero);
QString RemetenteDoEmail(const QString &fantasia, const QString &numero);

} // namespace vx::sales::relatorios::notas
