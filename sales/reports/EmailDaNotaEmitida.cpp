/*
 * Finds the XML file of an issued note and composes the subject, sender name and body lines of the
 * e-mail that carries it. It only builds text and paths; nothing is sent here.
 */
#include "sales/reports/EmailDaNotaEmitida.h"

#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios::notas {

QString ArquivoXmlDaNota(const QString &xmlGravado, const QString &modelo, const QString &chave,
                         const QString &pastaNFC, const QString &pastaNFe)
{
    // The recorded path wins only while its file still exists; a moved or deleted file falls
    // through to the folder of sent notes.
    const QString gravado = xmlGravado.trimmed();
    if (!gravado.isEmpty() && QFileInfo::exists(gravado))
        return gravado;
    const QString pasta = modelo.trimmed() == u"65" ? VendrixHome::folder(pastaNFC, u"NFC"_s)
                                                    : VendrixHome::folder(pastaNFe, u"NFE"_s);
    // The composed path is returned without checking that the file exists, so the caller has to.
    return QDir(pasta).filePath(u"enviados/"_s + chave.trimmed() + u"-nfe.xml"_s);
}

QStringList CorpoDoEmail(const QString &nomeDoCliente, const QString &numero, bool consumidorPadrao,
                         const QString &fantasia, const QString &sistema, const QString &site)
{
    // Lines holding a single blank are the spacing between paragraphs.
    QStringList l{u"Olá,"_s, u" "_s};
    // The default consumer has no name worth greeting, so the name and its spacing line are left
    // out together.
    if (!consumidorPadrao)
        l << nomeDoCliente.trimmed() << u" "_s;
    l << u"Seguem, em anexo, os arquivos"_s << u"de sua NFC-e Nrº.:"_s + numero << u" "_s
      << u"Agradecemos por sua preferência, obrigado!"_s << u" "_s << u" "_s
      << u"NFC-e emitida por "_s + sistema + u" Gestão de Lojas."_s << u"Faça como nós da "_s + fantasia.trimmed() + u", "_s
      << u"Acesse agora: "_s + site << u"E Solicite o "_s + sistema + u" para a sua Empresa!"_s << u" "_s << u" "_s;
    return l;
}

QString AssuntoDoEmail(const QString &fantasia, const QString &numero)
{
    return fantasia.trimmed() + u" - Nota Fiscal Eletronica No. "_s + numero;
}

QString RemetenteDoEmail(const QString &fantasia, const QString &numero)
{
    return fantasia.trimmed() + u" - NFC-e: "_s + numero;
}

} // namespace vx::sales::relatorios::notas
