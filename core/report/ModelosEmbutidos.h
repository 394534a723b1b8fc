#pragma once

#include <QString>
#include <QStringList>

// The layouts built into the program stand in for the template files a
// shop's settings name ("DANFe.fr3", "BoletoPIX.fr3"): a name selects the
// built-in registered under it, and a template file of the report pack
// itself is refused with the list of what the program has.
namespace vx::report {

// Whether the name is a template file name (it ends in ".fr3", any case).
bool ehArquivoDeModelo(const QString &nome);
// The position in `embutidos` (file names) that `nome` selects: a file name
// by its name without folder, any other text by the name without extension;
// letter case ignored. -1 when none.
int procurarModeloEmbutido(const QStringList &embutidos, const QString &nome);
// "O arquivo "<arquivo>" é um modelo do FastReport, que este programa não lê. Modelos disponíveis: …".
QString mensagemDeModeloEstrangeiro(const QString &arquivo, const QStringList &embutidos);

} // namespace vx::report
