#pragma once

#include <QString>
#include <QStringList>

namespace vx {

// The terminal's line file "cfl.sys" in the Vendrix home: line 1 text print
// mode, 2 fiscal-printer kind, 3 receipt-printer port, 4 screen lock ("S"),
// 5 minutes of inactivity, 6 print-mode index, 7 fiscal-printer index, 8 port
// index, 9 last NFC-e number, 10 NFC-e series, 12 local server, 13 ask for
// the server ("S"), 14 load external sales ("S"), 15 receipt-printer model,
// 16 "S" for wide spacing between receipts. Lines are numbered from 1; a
// missing line reads as empty. Read and written in windows-1252 with CR LF,
// each line kept exactly as it stands.
class TCflSys
{
public:
    static QString arquivo();   // the file's path in the Vendrix home
    // A missing file gives no lines; an unreadable one raises vx::Error.
    static TCflSys carregar(const QString &fileName = arquivo());

    QString linha(int numero) const;
    int quantidadeDeLinhas() const { return int(m_lines.size()); }
    QStringList linhas() const { return m_lines; }
    void setLinhas(const QStringList &lines) { m_lines = lines; }

    // Replaces the file as a whole (a failure leaves the old one).
    void gravar(const QString &fileName = arquivo()) const;

private:
    QStringList m_lines;
};

// Rewrites "cfl.sys": lines 1 to 8 and 11 to 16 unchanged, line 9 the last
// NFC-e number, line 10 the series; lines after the sixteenth are dropped. A
// file of fewer than 16 lines raises vx::Error and is left unchanged.
void GravaNumeracaoNFCeNoCflSys(const QString &ultimoNumero, const QString &serie,
                                const QString &fileName = TCflSys::arquivo());

} // namespace vx
