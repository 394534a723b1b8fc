#pragma once

#include <QByteArray>
#include <QString>

namespace vx::dfe::test {

// Documents as the national distribution delivers them to a recipient.
QByteArray resNFe(const QString &chave, const QString &xNome = QStringLiteral("FORNECEDOR DE TESTE LTDA"),
                  const QString &cSitNFe = QStringLiteral("1"));
QByteArray resEvento(const QString &chave, const QString &tpEvento = QStringLiteral("110111"), int nSeqEvento = 1);
// An nfeProc whose protocol carries `cStat`; `comDhEmi` off gives only dEmi.
QByteArray procNFe(const QString &chave, int cStat = 100, bool comDhEmi = true);
QByteArray procEventoNFe(const QString &chave, const QString &id = {});

QByteArray gzip(const QByteArray &dados);
// The reply of the distribution around the given docZip elements.
QString retDistDFeInt(int cStat, const QString &ultNSU, const QString &maxNSU, const QString &docZips = {});
QString docZip(const QString &nsu, const QString &schema, const QByteArray &documento);

} // namespace vx::dfe::test
