/*
 * Reads comma-separated files and adds a contact for each row whose first field has no @ sign.
 * Each file is read before its own transaction starts, so an error keeps the contacts of earlier
 * files and drops those of the current one.
 */
#include "registers/auxiliary/ExtratorDeContatos.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

ResultadoDaExtracao ExtrairContatos(Session &s, const QStringList &arquivos, int empresa,
                                    const LeitorTabular::Limites &limites)
{
    LeitorTabular::Opcoes opcoes;
    opcoes.separador = u',';
    opcoes.limites = limites;
    ResultadoDaExtracao r;
    for (const QString &arquivo : arquivos) {
        if (arquivo.trimmed().isEmpty())
            continue;
        const QList<LeitorTabular::Linha> linhas = LeitorTabular::ler(arquivo.trimmed(), opcoes);
        ResultadoDaExtracao doArquivo;
        Transaction tx(s);
        for (const LeitorTabular::Linha &linha : linhas) {
            const QString nome = linha.campos.value(0);
            // An e-mail in the name's place means the row has no name: it is counted and skipped.
            if (nome.contains(u'@')) {
                ++doArquivo.semNome;
                continue;
            }
            QString email;
            // The loop does not stop at a match, so the last field with an @ wins.
            for (const QString &campo : linha.campos.mid(1))
                if (campo.contains(u'@'))
                    email = campo;
            procedures::sql::Columns colunas{{u"DECONT"_s, nome.left(40)}, {u"CDEMP"_s, empresa}};
            if (!email.isEmpty())
                colunas << qMakePair(u"EMAILCONT"_s, QVariant(email));
            procedures::sql::insert(s, u"T_CONTATO"_s, colunas, u"CDCONT"_s);
            ++doArquivo.contatos;
        }
        tx.commit();
        r.contatos += doArquivo.contatos;
        r.semNome += doArquivo.semNome;
    }
    return r;
}

} // namespace vx::registers
