<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>LinuxPppLinks</name>
    <message>
        <source>%1 non si avvia</source>
        <translation>%1 does not start</translation>
    </message>
    <message>
        <source>%1 termina con %2</source>
        <translation>%1 ends with %2</translation>
    </message>
    <message>
        <source>nessun pppd noto per %1</source>
        <translation>no known pppd for %1</translation>
    </message>
    <message>
        <source>pppd %1 non accetta il segnale di chiusura (%2)</source>
        <translation>pppd %1 does not accept the hang-up signal (%2)</translation>
    </message>
    <message>
        <source>%1 è ancora attiva dopo la chiusura di pppd %2</source>
        <translation>%1 is still up after pppd %2 was closed</translation>
    </message>
</context>
<context>
    <name>LinuxSystem</name>
    <message>
        <source>Impossibile scrivere l&apos;avvio automatico %1</source>
        <translation>Cannot write the autostart entry %1</translation>
    </message>
    <message>
        <source>Impossibile rimuovere l&apos;avvio automatico %1</source>
        <translation>Cannot remove the autostart entry %1</translation>
    </message>
</context>
<context>
    <name>ReportChart</name>
    <message>
        <source>Formato del grafico non riconosciuto: &quot;%1&quot; (atteso .bmp o .png)</source>
        <translation>Unknown chart format: &quot;%1&quot; (expected .bmp or .png)</translation>
    </message>
    <message>
        <source>Impossibile salvare il grafico nel file &quot;%1&quot;</source>
        <translation>Cannot save the chart to the file &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>Impossibile scrivere l&apos;esportazione: %1.</source>
        <translation>Cannot write the export: %1.</translation>
    </message>
</context>
<context>
    <name>ReportOptions</name>
    <message>
        <source>Uso: telmora-report [--db PERCORSO] (--internet | --pc) (--day gg/mm/aaaa | --month aaaa/mm | --year aaaa)
     telmora-report [--db PERCORSO] --lists (--internet | --pc)
     telmora-report [--db PERCORSO] --calls (--day gg/mm/aaaa | --month aaaa/mm | --year aaaa)
     telmora-report [--db PERCORSO] --pages [--day gg/mm/aaaa]
     telmora-report [--db PERCORSO] --chart (--month aaaa/mm | --year aaaa) --out FILE(.bmp|.png)
     telmora-report [--db PERCORSO] --export (csv | json) (--day gg/mm/aaaa | --month aaaa/mm | --year aaaa | --all) [--internet | --pc | --pages]
     telmora-report [--db PERCORSO] --forecast
     telmora-report (--version | --help)
</source>
        <translation>Usage: telmora-report [--db PATH] (--internet | --pc) (--day dd/mm/yyyy | --month yyyy/mm | --year yyyy)
       telmora-report [--db PATH] --lists (--internet | --pc)
       telmora-report [--db PATH] --calls (--day dd/mm/yyyy | --month yyyy/mm | --year yyyy)
       telmora-report [--db PATH] --pages [--day dd/mm/yyyy]
       telmora-report [--db PATH] --chart (--month yyyy/mm | --year yyyy) --out FILE(.bmp|.png)
       telmora-report [--db PATH] --export (csv | json) (--day dd/mm/yyyy | --month yyyy/mm | --year yyyy | --all) [--internet | --pc | --pages]
       telmora-report [--db PATH] --forecast
       telmora-report (--version | --help)
</translation>
    </message>
    <message>
        <source>
Stampa i resoconti di Telmora: i totali di un periodo (--internet, --pc), gli elenchi
dei mesi e degli anni (--lists), le chiamate con le loro pagine e il loro traffico (--calls),
le pagine web visitate (--pages), esporta le righe di un periodo in CSV o JSON (--export),
prevede il tempo del mese al ritmo attuale (--forecast) e disegna il grafico d&apos;uso in un
file (--chart). Senza --db legge il database di Telmora accanto al programma o in
$XDG_DATA_HOME/telmora.

  --version  mostra la versione ed esce
  --help     mostra questo aiuto ed esce
</source>
        <translation>
Prints Telmora&apos;s reports: the totals of a period (--internet, --pc), the lists of months
and years (--lists), the calls with their pages and their traffic (--calls), the visited
web pages (--pages); exports the rows of a period as CSV or JSON (--export), forecasts the
month&apos;s time at the current pace (--forecast) and draws the usage chart into a file
(--chart). Without --db it reads Telmora&apos;s database beside the program or in
$XDG_DATA_HOME/telmora.

  --version  show the version and exit
  --help     show this help and exit
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>La cifratura del database non risponde: Telmora non può partire.</source>
        <translation>The database encryption does not respond: Telmora cannot start.</translation>
    </message>
    <message>
        <source> Telmora non può partire.</source>
        <translation> Telmora cannot start.</translation>
    </message>
</context>
<context>
    <name>uApplicationWindows</name>
    <message>
        <source>Nessun web browser disponibile</source>
        <translation>No web browser available</translation>
    </message>
</context>
<context>
    <name>uAvvisi</name>
    <message>
        <source>Avvisi connessione internet</source>
        <translation>Internet connection alerts</translation>
    </message>
    <message>
        <source>LIMITE GIORNALIERO (ore)</source>
        <translation>DAILY LIMIT (hours)</translation>
    </message>
    <message>
        <source>LIMITE MENSILE (ore)</source>
        <translation>MONTHLY LIMIT (hours)</translation>
    </message>
    <message>
        <source>Avvisa</source>
        <translation>Alert</translation>
    </message>
    <message>
        <source>Ore di connessione</source>
        <translation>Connection hours</translation>
    </message>
    <message>
        <source>Disconnetti automaticamente</source>
        <translation>Disconnect automatically</translation>
    </message>
    <message>
        <source>LIMITE TRAFFICO (MB)</source>
        <translation>TRAFFIC LIMIT (MB)</translation>
    </message>
    <message>
        <source>Megabyte del mese di fatturazione</source>
        <translation>Megabytes of the billing month</translation>
    </message>
    <message>
        <source>dal giorno </source>
        <translation>from day </translation>
    </message>
    <message>
        <source>Giorno di inizio del mese di fatturazione</source>
        <translation>First day of the billing month</translation>
    </message>
    <message>
        <source>preavviso al </source>
        <translation>early alert at </translation>
    </message>
    <message>
        <source>Avviso anticipato, in percentuale del limite</source>
        <translation>Early alert, as a percentage of the limit</translation>
    </message>
    <message>
        <source>Disconnetti automaticamente<byte value="xd"/>
al superamento del limite</source>
        <translation>Disconnect automatically<byte value="xd"/>
when the limit is exceeded</translation>
    </message>
</context>
<context>
    <name>uBackup</name>
    <message>
        <source>Impossibile creare la cartella %1: %2.</source>
        <translation>Cannot create the folder %1: %2.</translation>
    </message>
    <message>
        <source>Salva in...</source>
        <translation>Save in...</translation>
    </message>
    <message>
        <source>Backup eseguito
</source>
        <translation>Backup done
</translation>
    </message>
    <message>
        <source>Ripristina</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Il file %1 non esiste.</source>
        <translation>The file %1 does not exist.</translation>
    </message>
    <message>
        <source>Il file %1 non può essere ripristinato: %2 I dati attuali non sono stati toccati.</source>
        <translation>The file %1 cannot be restored: %2 The current data have not been touched.</translation>
    </message>
    <message>
        <source>Ripristino eseguito</source>
        <translation>Restore done</translation>
    </message>
    <message>
        <source>Ripristino eseguito

Accanto al database scelto non c&apos;è il file delle impostazioni: sono state mantenute le impostazioni attuali.</source>
        <translation>Restore done

There is no settings file beside the chosen database: the current settings have been kept.</translation>
    </message>
</context>
<context>
    <name>uCallList</name>
    <message>
        <source>Dettaglio chiamate del </source>
        <translation>Call details of </translation>
    </message>
    <message>
        <source>Dettaglio chiamate mese </source>
        <translation>Call details for month </translation>
    </message>
    <message>
        <source>Dettaglio chiamate anno </source>
        <translation>Call details for year </translation>
    </message>
    <message>
        <source>Ordina</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>Inizio</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Fine</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Durata</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Connessione</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Ricevuti</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Inviati</source>
        <translation>Sent</translation>
    </message>
</context>
<context>
    <name>uChart</name>
    <message>
        <source>MESE</source>
        <translation>MONTH</translation>
    </message>
    <message>
        <source>ANNO</source>
        <translation>YEAR</translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>St&amp;ampa</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>ATTIVITA&apos;</source>
        <translation>ACTIVITY</translation>
    </message>
    <message>
        <source>Etichette</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Punti</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Ortogonale</source>
        <translation>Orthogonal</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>zoom 100%</source>
        <translation>zoom 100%</translation>
    </message>
    <message>
        <source> MOUSE DX = SCROLL
 MOUSE SX GIU&apos;/DX = ZOOM IN
 MOUSE SX SU/SX = ZOOM OUT</source>
        <translation> RIGHT MOUSE = SCROLL
 LEFT MOUSE DOWN/RIGHT = ZOOM IN
 LEFT MOUSE UP/LEFT = ZOOM OUT</translation>
    </message>
    <message>
        <source>zoom %1%</source>
        <translation>zoom %1%</translation>
    </message>
    <message>
        <source>Grafico lineare </source>
        <translation>Line chart </translation>
    </message>
    <message>
        <source> del </source>
        <translation> of </translation>
    </message>
    <message>
        <source>Salva grafico</source>
        <translation>Save chart</translation>
    </message>
    <message>
        <source>Bitmap (*.bmp)</source>
        <translation>Bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>Impossibile salvare il grafico nel file &quot;%1&quot;</source>
        <translation>Cannot save the chart to the file &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>uChartData</name>
    <message>
        <source>GEN</source>
        <translation>JAN</translation>
    </message>
    <message>
        <source>FEB</source>
        <translation>FEB</translation>
    </message>
    <message>
        <source>MAR</source>
        <translation>MAR</translation>
    </message>
    <message>
        <source>APR</source>
        <translation>APR</translation>
    </message>
    <message>
        <source>MAG</source>
        <translation>MAY</translation>
    </message>
    <message>
        <source>GIU</source>
        <translation>JUN</translation>
    </message>
    <message>
        <source>LUG</source>
        <translation>JUL</translation>
    </message>
    <message>
        <source>AGO</source>
        <translation>AUG</translation>
    </message>
    <message>
        <source>SET</source>
        <translation>SEP</translation>
    </message>
    <message>
        <source>OTT</source>
        <translation>OCT</translation>
    </message>
    <message>
        <source>NOV</source>
        <translation>NOV</translation>
    </message>
    <message>
        <source>DIC</source>
        <translation>DEC</translation>
    </message>
    <message>
        <source>LU</source>
        <translation>MO</translation>
    </message>
    <message>
        <source>MA</source>
        <translation>TU</translation>
    </message>
    <message>
        <source>ME</source>
        <translation>WE</translation>
    </message>
    <message>
        <source>GI</source>
        <translation>TH</translation>
    </message>
    <message>
        <source>VE</source>
        <translation>FR</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>SA</translation>
    </message>
    <message>
        <source>DO</source>
        <translation>SU</translation>
    </message>
    <message>
        <source>Mese non valido: &quot;%1&quot; (atteso aaaa/mm)</source>
        <translation>Invalid month: &quot;%1&quot; (expected yyyy/mm)</translation>
    </message>
    <message>
        <source>Anno non valido: &quot;%1&quot; (atteso aaaa)</source>
        <translation>Invalid year: &quot;%1&quot; (expected yyyy)</translation>
    </message>
</context>
<context>
    <name>uChartView</name>
    <message>
        <source>TEMPO (min)</source>
        <translation>TIME (min)</translation>
    </message>
    <message>
        <source>ATTIVITA&apos; PC</source>
        <translation>PC ACTIVITY</translation>
    </message>
    <message>
        <source>ATTIVITA&apos; INTERNET</source>
        <translation>INTERNET ACTIVITY</translation>
    </message>
</context>
<context>
    <name>uCommandLine</name>
    <message>
        <source>Uso: telmora [--version | --help]
</source>
        <translation>Usage: telmora [--version | --help]
</translation>
    </message>
    <message>
        <source>
Telmora conta il tempo passato al computer e quello delle connessioni dial-up.
Parte senza argomenti e resta nell&apos;area di notifica. Il database, le impostazioni e il
registro degli errori stanno accanto al programma quando la sua cartella è scrivibile,
altrimenti in $XDG_DATA_HOME/telmora (di solito ~/.local/share/telmora).

  --version  mostra la versione ed esce
  --help     mostra questo aiuto ed esce
</source>
        <translation>
Telmora counts the time spent at the computer and on dial-up connections.
It starts without arguments and stays in the notification area. The database, the settings
and the error log live beside the program when its folder is writable,
otherwise in $XDG_DATA_HOME/telmora (usually ~/.local/share/telmora).

  --version  show the version and exit
  --help     show this help and exit
</translation>
    </message>
    <message>
        <source>telmora: argomento non riconosciuto: %1
</source>
        <translation>telmora: unrecognized argument: %1
</translation>
    </message>
</context>
<context>
    <name>uCompaction</name>
    <message>
        <source>Impossibile scrivere il file %1: %2.</source>
        <translation>Cannot write the file %1: %2.</translation>
    </message>
    <message>
        <source>La copia compattata del database %1 non corrisponde all&apos;originale: il database non è stato sostituito.</source>
        <translation>The compacted copy of the database %1 does not match the original: the database has not been replaced.</translation>
    </message>
    <message>
        <source>Impossibile creare la cartella temporanea in %1: %2.</source>
        <translation>Cannot create the temporary folder in %1: %2.</translation>
    </message>
    <message>
        <source>Errore nella cancellazione del database temporaneo.</source>
        <translation>Error while deleting the temporary database.</translation>
    </message>
</context>
<context>
    <name>uConnectionCommands</name>
    <message>
        <source>Impossibile stabilire una connessione</source>
        <translation>Cannot establish a connection</translation>
    </message>
    <message>
        <source>Impossibile chiudere la connessione</source>
        <translation>Cannot close the connection</translation>
    </message>
    <message>
        <source>nessun collegamento entro %1 secondi</source>
        <translation>no link within %1 seconds</translation>
    </message>
    <message>
        <source>nessuna connessione da attivare</source>
        <translation>no connection to start</translation>
    </message>
</context>
<context>
    <name>uCountedConnections</name>
    <message>
        <source>L&apos;ultima conteggiata usata</source>
        <translation>The counted one used last</translation>
    </message>
    <message>
        <source>Connessioni conteggiate</source>
        <translation>Counted connections</translation>
    </message>
    <message>
        <source>NetworkManager non è in esecuzione: le sue connessioni non si possono scegliere ora.</source>
        <translation>NetworkManager is not running: its connections cannot be chosen now.</translation>
    </message>
    <message>
        <source>NetworkManager non ha profili di connessione.</source>
        <translation>NetworkManager has no connection profiles.</translation>
    </message>
    <message>
        <source>Le connessioni conteggiate sono registrate come chiamate, con i loro minuti e i loro byte.</source>
        <translation>Counted connections are recorded as calls, with their minutes and bytes.</translation>
    </message>
    <message>
        <source>Connessione</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>conteggiata</source>
        <translation>counted</translation>
    </message>
    <message>
        <source>Connessione attiva</source>
        <translation>Active connection</translation>
    </message>
    <message>
        <source>Connessione da attivare:</source>
        <translation>Connection to dial:</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>uDataFolder</name>
    <message>
        <source>Impossibile creare la cartella %1: %2.</source>
        <translation>Cannot create the folder %1: %2.</translation>
    </message>
    <message>
        <source>Impossibile copiare il database vuoto %1 in %2: %3</source>
        <translation>Cannot copy the empty database %1 to %2: %3</translation>
    </message>
</context>
<context>
    <name>uDataModule</name>
    <message>
        <source>Il database %1 non si trova più al suo posto: è stato spostato o cancellato mentre Telmora era in funzione.</source>
        <translation>The database %1 is no longer in its place: it was moved or deleted while Telmora was running.</translation>
    </message>
    <message>
        <source>Impossibile aprire il database %1: il file non esiste o non è accessibile.</source>
        <translation>Cannot open the database %1: the file does not exist or is not accessible.</translation>
    </message>
    <message>
        <source>Il file %1 non è un database di Telmora o la sua password non è corretta.</source>
        <translation>The file %1 is not a Telmora database or its password is wrong.</translation>
    </message>
    <message>
        <source>Il database %1 è bloccato da un altro programma.</source>
        <translation>The database %1 is locked by another program.</translation>
    </message>
    <message>
        <source>Il database %1 è in sola lettura: impossibile registrare i dati.</source>
        <translation>The database %1 is read-only: the data cannot be recorded.</translation>
    </message>
    <message>
        <source>Spazio su disco esaurito: impossibile scrivere nel database %1.</source>
        <translation>Disk full: cannot write to the database %1.</translation>
    </message>
    <message>
        <source>Il database %1 è danneggiato.</source>
        <translation>The database %1 is damaged.</translation>
    </message>
    <message>
        <source>Errore del database: %1</source>
        <translation>Database error: %1</translation>
    </message>
    <message>
        <source>Colonna sconosciuta: %1</source>
        <translation>Unknown column: %1</translation>
    </message>
    <message>
        <source>Nessuna istruzione impostata per %1</source>
        <translation>No statement set for %1</translation>
    </message>
    <message>
        <source>La cifratura del database non è disponibile: Telmora non apre %1 senza protezione.</source>
        <translation>Database encryption is not available: Telmora does not open %1 without protection.</translation>
    </message>
    <message>
        <source>Il database %1 è in corso di sostituzione: nessuna istruzione può essere eseguita ora.</source>
        <translation>The database %1 is being replaced: no statement can run now.</translation>
    </message>
    <message>
        <source>Parametro sconosciuto :%1 per l&apos;istruzione %2</source>
        <translation>Unknown parameter :%1 for the statement %2</translation>
    </message>
    <message>
        <source>Il file %1 esiste già: non viene sovrascritto.</source>
        <translation>The file %1 already exists: it is not overwritten.</translation>
    </message>
    <message>
        <source>La cifratura del database non è disponibile.</source>
        <translation>Database encryption is not available.</translation>
    </message>
</context>
<context>
    <name>uDatabaseFile</name>
    <message>
        <source>Il file %1 non contiene le tabelle di Telmora.</source>
        <translation>The file %1 does not hold Telmora&apos;s tables.</translation>
    </message>
    <message>
        <source>Il database %1 è danneggiato.</source>
        <translation>The database %1 is damaged.</translation>
    </message>
</context>
<context>
    <name>uDateTime</name>
    <message>
        <source>domenica</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>lunedì</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>martedì</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>mercoledì</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>giovedì</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>venerdì</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>sabato</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>gennaio</source>
        <translation>January</translation>
    </message>
    <message>
        <source>febbraio</source>
        <translation>February</translation>
    </message>
    <message>
        <source>marzo</source>
        <translation>March</translation>
    </message>
    <message>
        <source>aprile</source>
        <translation>April</translation>
    </message>
    <message>
        <source>maggio</source>
        <translation>May</translation>
    </message>
    <message>
        <source>giugno</source>
        <translation>June</translation>
    </message>
    <message>
        <source>luglio</source>
        <translation>July</translation>
    </message>
    <message>
        <source>agosto</source>
        <translation>August</translation>
    </message>
    <message>
        <source>settembre</source>
        <translation>September</translation>
    </message>
    <message>
        <source>ottobre</source>
        <translation>October</translation>
    </message>
    <message>
        <source>novembre</source>
        <translation>November</translation>
    </message>
    <message>
        <source>dicembre</source>
        <translation>December</translation>
    </message>
</context>
<context>
    <name>uDurableFiles</name>
    <message>
        <source>accesso negato</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>spazio su disco esaurito</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>il disco è in sola lettura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>il file o la cartella non esiste</source>
        <translation>the file or folder does not exist</translation>
    </message>
    <message>
        <source>al suo posto c&apos;è una cartella</source>
        <translation>a folder is in its place</translation>
    </message>
    <message>
        <source>i due file sono su dischi diversi</source>
        <translation>the two files are on different disks</translation>
    </message>
    <message>
        <source>errore di lettura o scrittura del disco</source>
        <translation>disk read or write error</translation>
    </message>
    <message>
        <source>Impossibile leggere il file</source>
        <translation>Cannot read the file</translation>
    </message>
    <message>
        <source>Impossibile scrivere il file</source>
        <translation>Cannot write the file</translation>
    </message>
    <message>
        <source>Impossibile sostituire il file</source>
        <translation>Cannot replace the file</translation>
    </message>
</context>
<context>
    <name>uForecast</name>
    <message>
        <source> a questo ritmo</source>
        <translation> at this pace</translation>
    </message>
    <message>
        <source>già raggiunto</source>
        <translation>already reached</translation>
    </message>
    <message>
        <source>raggiunto il %1</source>
        <translation>reached on %1</translation>
    </message>
    <message>
        <source>non raggiunto</source>
        <translation>not reached</translation>
    </message>
    <message>
        <source>non attivo</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Limite mensile</source>
        <translation>Monthly limit</translation>
    </message>
    <message>
        <source>Limite mensile di %1 %2</source>
        <translation>Monthly limit of %1 %2</translation>
    </message>
    <message>
        <source>ora</source>
        <translation>hour</translation>
    </message>
    <message>
        <source>ore</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>Mese:  %1</source>
        <translation>Month:  %1</translation>
    </message>
    <message>
        <source>Internet finora:  %1 in %2 %3</source>
        <translation>Internet so far:  %1 in %2 %3</translation>
    </message>
    <message>
        <source>giorno</source>
        <translation>day</translation>
    </message>
    <message>
        <source>giorni</source>
        <translation>days</translation>
    </message>
    <message>
        <source>Media al giorno:  %1</source>
        <translation>Daily average:  %1</translation>
    </message>
    <message>
        <source>Previsione del mese:  %1</source>
        <translation>Month forecast:  %1</translation>
    </message>
    <message>
        <source>Previsione del mese: %1</source>
        <translation>Month forecast: %1</translation>
    </message>
    <message>
        <source>, limite </source>
        <translation>, limit </translation>
    </message>
</context>
<context>
    <name>uIdentityLine</name>
    <message>
        <source>Connessione: </source>
        <translation>Connection: </translation>
    </message>
    <message>
        <source>Connessione: LAN</source>
        <translation>Connection: LAN</translation>
    </message>
    <message>
        <source>Connessione: PROXY</source>
        <translation>Connection: PROXY</translation>
    </message>
</context>
<context>
    <name>uInfo</name>
    <message>
        <source>mail to </source>
        <translation>mail to </translation>
    </message>
    <message>
        <source> home page</source>
        <translation> home page</translation>
    </message>
</context>
<context>
    <name>uInfoLines</name>
    <message>
        <source>Memoria totale: </source>
        <translation>Total memory: </translation>
    </message>
    <message>
        <source> KB  Memoria disponibile: </source>
        <translation> KB  Available memory: </translation>
    </message>
    <message>
        <source>  Memoria disponibile: </source>
        <translation>  Available memory: </translation>
    </message>
    <message>
        <source>Browser: </source>
        <translation>Browser: </translation>
    </message>
    <message>
        <source>Primo avvio Telmora:  </source>
        <translation>Telmora first started:  </translation>
    </message>
    <message>
        <source>Arresti anomali:  </source>
        <translation>Abnormal stops:  </translation>
    </message>
</context>
<context>
    <name>uJpegDecoder</name>
    <message>
        <source>Impossibile decodificare l&apos;immagine JPEG: </source>
        <translation>Cannot decode the JPEG image: </translation>
    </message>
    <message>
        <source>il file è vuoto</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>formato dei colori non gestito</source>
        <translation>unsupported colour format</translation>
    </message>
    <message>
        <source>immagine troppo grande</source>
        <translation>image too large</translation>
    </message>
    <message>
        <source>impossibile leggere </source>
        <translation>cannot read </translation>
    </message>
</context>
<context>
    <name>uLimitNotice</name>
    <message>
        <source>1 ora</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source> ore</source>
        <translation> hours</translation>
    </message>
    <message>
        <source>Il limite giornaliero di connessione internet</source>
        <translation>The daily Internet connection limit</translation>
    </message>
    <message>
        <source>Il limite mensile di connessione internet</source>
        <translation>The monthly Internet connection limit</translation>
    </message>
    <message>
        <source>Telmora. Avviso limite giornaliero</source>
        <translation>Telmora. Daily limit alert</translation>
    </message>
    <message>
        <source>Telmora. Avviso limite mensile</source>
        <translation>Telmora. Monthly limit alert</translation>
    </message>
    <message>
        <source> di </source>
        <translation> of </translation>
    </message>
    <message>
        <source><byte value="xd"/>è stato superato. Disconnessione automatica in corso...</source>
        <translation><byte value="xd"/>has been exceeded. Disconnecting automatically...</translation>
    </message>
    <message>
        <source><byte value="xd"/>di </source>
        <translation><byte value="xd"/>of </translation>
    </message>
    <message>
        <source> è stato superato. </source>
        <translation> has been exceeded. </translation>
    </message>
</context>
<context>
    <name>uLiveFigures</name>
    <message>
        <source>In linea da %1, %2</source>
        <translation>Online for %1, %2</translation>
    </message>
    <message>
        <source>Oggi su Internet: %1</source>
        <translation>Today on the Internet: %1</translation>
    </message>
    <message>
        <source>Traffico dal %1: %2</source>
        <translation>Traffic since %1: %2</translation>
    </message>
    <message>
        <source>Telmora
</source>
        <translation>Telmora
</translation>
    </message>
</context>
<context>
    <name>uMailToMaker</name>
    <message>
        <source>Inviare allegati</source>
        <translation>Send the attachments</translation>
    </message>
</context>
<context>
    <name>uMain</name>
    <message>
        <source>GIORNO</source>
        <translation>DAY</translation>
    </message>
    <message>
        <source>MESE</source>
        <translation>MONTH</translation>
    </message>
    <message>
        <source>ANNO</source>
        <translation>YEAR</translation>
    </message>
    <message>
        <source>ATTIVITA&apos;</source>
        <translation>ACTIVITY</translation>
    </message>
</context>
<context>
    <name>uMainCommands</name>
    <message>
        <source>Chiudere la connessione?</source>
        <translation>Close the connection?</translation>
    </message>
    <message>
        <source>Attivare una connessione ora?</source>
        <translation>Start a connection now?</translation>
    </message>
    <message>
        <source>Disattivare Telmora?</source>
        <translation>Turn Telmora off?</translation>
    </message>
    <message>
        <source>Telmora disattivato. Per riattivare Telmora lanciare il programma dal menù di avvio</source>
        <translation>Telmora turned off. To turn Telmora on again, start the program from the start menu</translation>
    </message>
</context>
<context>
    <name>uMainMenus</name>
    <message>
        <source>&amp;Strumenti</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Pagine web visitate</source>
        <translation>&amp;Visited web pages</translation>
    </message>
    <message>
        <source>&amp;Grafico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>&amp;Backup</source>
        <translation>&amp;Backup</translation>
    </message>
    <message>
        <source>&amp;Esegui</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>&amp;Ripristina</source>
        <translation>R&amp;estore</translation>
    </message>
    <message>
        <source>&amp;Opzioni</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Traccia pagine web</source>
        <translation>&amp;Track web pages</translation>
    </message>
    <message>
        <source>&amp;Cancella cronologia pagine web</source>
        <translation>&amp;Clear web page history</translation>
    </message>
    <message>
        <source>&amp;Avvisi connessione internet</source>
        <translation>Internet connection &amp;alerts</translation>
    </message>
    <message>
        <source>&amp;Password</source>
        <translation>&amp;Password</translation>
    </message>
    <message>
        <source>&amp;Attiva</source>
        <translation>&amp;Set</translation>
    </message>
    <message>
        <source>&amp;Cambia</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>&amp;Disattiva</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>&amp;Disattiva Telmora</source>
        <translation>Turn Telmora &amp;off</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Lascia attivo</source>
        <translation>&amp;Leave running</translation>
    </message>
    <message>
        <source>Telmor&amp;a</source>
        <translation>Telmor&amp;a</translation>
    </message>
    <message>
        <source>Co&amp;nnessioni conteggiate...</source>
        <translation>Cou&amp;nted connections...</translation>
    </message>
</context>
<context>
    <name>uMainSession</name>
    <message>
        <source>Telmora. Arresto programma</source>
        <translation>Telmora. Program stopping</translation>
    </message>
    <message>
        <source>E&apos; stata modificata la data di sistema<byte value="xd"/>Chiusura di Telmora in corso...</source>
        <translation>The system date has been changed<byte value="xd"/>Telmora is closing...</translation>
    </message>
</context>
<context>
    <name>uMaker</name>
    <message>
        <source>un programma del Telmora Team</source>
        <translation>a program by the Telmora Team</translation>
    </message>
    <message>
        <source>Ogni minuto in linea, contato.</source>
        <translation>Every minute online, counted.</translation>
    </message>
    <message>
        <source>Telmora v %1 - realizzato dal Telmora Team - scriveteci: team@telmora.example</source>
        <translation>Telmora v %1 - made by the Telmora Team - write to us: team@telmora.example</translation>
    </message>
</context>
<context>
    <name>uOpenSessions</name>
    <message>
        <source>File delle sessioni aperte %1 danneggiato (%2): ignorato.</source>
        <translation>Open sessions file %1 damaged (%2): ignored.</translation>
    </message>
    <message>
        <source>valore di %1 illeggibile</source>
        <translation>value of %1 unreadable</translation>
    </message>
    <message>
        <source>valore di %1 anteriore al 1990</source>
        <translation>value of %1 before 1990</translation>
    </message>
    <message>
        <source>un inizio è successivo all&apos;ultima scrittura</source>
        <translation>a start is later than the last write</translation>
    </message>
    <message>
        <source>l&apos;ultima scrittura è nel futuro</source>
        <translation>the last write is in the future</translation>
    </message>
    <message>
        <source>un inizio è di oltre due giorni prima dell&apos;ultima scrittura</source>
        <translation>a start is more than two days before the last write</translation>
    </message>
    <message>
        <source>Impossibile eliminare il file %1.</source>
        <translation>Cannot delete the file %1.</translation>
    </message>
    <message>
        <source>Impossibile spostare il file %1 in %2.</source>
        <translation>Cannot move the file %1 to %2.</translation>
    </message>
</context>
<context>
    <name>uPages</name>
    <message>
        <source>Impossibile aprire la pagina selezionata. Errore </source>
        <translation>Cannot open the selected page. Error </translation>
    </message>
</context>
<context>
    <name>uPagesList</name>
    <message>
        <source>Apri con doppio click</source>
        <translation>Open with a double click</translation>
    </message>
    <message>
        <source>Apri</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Copia indirizzo</source>
        <translation>Copy address</translation>
    </message>
</context>
<context>
    <name>uPagesStore</name>
    <message>
        <source>Telmora. Ultime %1 pagine web visitate.</source>
        <translation>Telmora. Last %1 visited web pages.</translation>
    </message>
    <message>
        <source>Telmora. Nessuna pagina web visitata</source>
        <translation>Telmora. No web page visited</translation>
    </message>
    <message>
        <source>Pagine web visitate il </source>
        <translation>Web pages visited on </translation>
    </message>
    <message>
        <source>Eliminare cronologia di tutti i siti web visitati?</source>
        <translation>Delete the history of all visited websites?</translation>
    </message>
</context>
<context>
    <name>uPasswordCommand</name>
    <message>
        <source>Inserire password?</source>
        <translation>Set a password?</translation>
    </message>
    <message>
        <source>Inserire password</source>
        <translation>Enter password</translation>
    </message>
    <message>
        <source>Confermare password</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>Errore nell&apos;immissione della password!</source>
        <translation>Error entering the password!</translation>
    </message>
    <message>
        <source>Password inserita</source>
        <translation>Password set</translation>
    </message>
    <message>
        <source>Cambiare password?</source>
        <translation>Change the password?</translation>
    </message>
    <message>
        <source>Controllo password</source>
        <translation>Password check</translation>
    </message>
    <message>
        <source>Inserire vecchia password</source>
        <translation>Enter the old password</translation>
    </message>
    <message>
        <source>Password non valida!</source>
        <translation>Invalid password!</translation>
    </message>
    <message>
        <source>Inserire nuova password</source>
        <translation>Enter the new password</translation>
    </message>
    <message>
        <source>Confermare nouva password</source>
        <translation>Confirm the new password</translation>
    </message>
    <message>
        <source>Errore nel cambiamento della password!</source>
        <translation>Error changing the password!</translation>
    </message>
    <message>
        <source>Password cambiata</source>
        <translation>Password changed</translation>
    </message>
    <message>
        <source>Disattivare password?</source>
        <translation>Remove the password?</translation>
    </message>
    <message>
        <source>Disattivazione password</source>
        <translation>Removing the password</translation>
    </message>
    <message>
        <source>Password disattivata</source>
        <translation>Password removed</translation>
    </message>
</context>
<context>
    <name>uPasswordFile</name>
    <message>
        <source>Impossibile %1 il file della password %2: %3</source>
        <translation>Cannot %1 the password file %2: %3</translation>
    </message>
    <message>
        <source>Impossibile creare la cartella %1 del file della password</source>
        <translation>Cannot create the folder %1 of the password file</translation>
    </message>
    <message>
        <source>scrivere</source>
        <translation>write</translation>
    </message>
    <message>
        <source>Il file della password %1 non esiste</source>
        <translation>The password file %1 does not exist</translation>
    </message>
    <message>
        <source>leggere</source>
        <translation>read</translation>
    </message>
    <message>
        <source>eliminare</source>
        <translation>delete</translation>
    </message>
</context>
<context>
    <name>uPeriodTotals</name>
    <message>
        <source>Pagine web visitate:  %1</source>
        <translation>Web pages visited:  %1</translation>
    </message>
    <message>
        <source>Totale:  %1 h %2 m %3 s</source>
        <translation>Total:  %1 h %2 m %3 s</translation>
    </message>
    <message>
        <source>Sessione più lunga:</source>
        <translation>Longest session:</translation>
    </message>
    <message>
        <source>Data non valida: &quot;%1&quot; (attesa gg/mm/aaaa)</source>
        <translation>Invalid date: &quot;%1&quot; (expected dd/mm/yyyy)</translation>
    </message>
    <message>
        <source>Mese non valido: &quot;%1&quot; (atteso aaaa/mm)</source>
        <translation>Invalid month: &quot;%1&quot; (expected yyyy/mm)</translation>
    </message>
    <message>
        <source>Anno non valido: &quot;%1&quot; (atteso aaaa)</source>
        <translation>Invalid year: &quot;%1&quot; (expected yyyy)</translation>
    </message>
    <message>
        <source>Visualizza url del giorno</source>
        <translation>Show the day&apos;s URLs</translation>
    </message>
    <message>
        <source>Più lunga:  </source>
        <translation>Longest:  </translation>
    </message>
    <message>
        <source>Dettaglio chiamate</source>
        <translation>Call details</translation>
    </message>
    <message>
        <source>Chiamate:  %1</source>
        <translation>Calls:  %1</translation>
    </message>
    <message>
        <source>Sessioni:  %1</source>
        <translation>Sessions:  %1</translation>
    </message>
</context>
<context>
    <name>uPsw</name>
    <message>
        <source>Digitare password:</source>
        <translation>Type the password:</translation>
    </message>
</context>
<context>
    <name>uQtMessages</name>
    <message>
        <source>&amp;Sì</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>uQuota</name>
    <message>
        <source>%1 di %2 (%3 %)</source>
        <translation>%1 of %2 (%3 %)</translation>
    </message>
    <message>
        <source>Usati %1 dal %2</source>
        <translation>Used %1 since %2</translation>
    </message>
    <message>
        <source>non attivo</source>
        <translation>off</translation>
    </message>
    <message>
        <source>già raggiunto</source>
        <translation>already reached</translation>
    </message>
    <message>
        <source>raggiunto il %1 a questo ritmo</source>
        <translation>reached on %1 at this pace</translation>
    </message>
    <message>
        <source>non raggiunto a questo ritmo</source>
        <translation>not reached at this pace</translation>
    </message>
    <message>
        <source>Limite di traffico</source>
        <translation>Traffic limit</translation>
    </message>
    <message>
        <source>Limite di traffico di %1</source>
        <translation>Traffic limit of %1</translation>
    </message>
    <message>
        <source>Mese di fatturazione:  dal %1 al %2</source>
        <translation>Billing month:  from %1 to %2</translation>
    </message>
    <message>
        <source>Traffico finora:  %1 in %2 %3</source>
        <translation>Traffic so far:  %1 in %2 %3</translation>
    </message>
    <message>
        <source>giorno</source>
        <translation>day</translation>
    </message>
    <message>
        <source>giorni</source>
        <translation>days</translation>
    </message>
    <message>
        <source>Traffico medio al giorno:  %1</source>
        <translation>Average traffic per day:  %1</translation>
    </message>
    <message>
        <source>Previsione del traffico:  %1</source>
        <translation>Traffic forecast:  %1</translation>
    </message>
    <message>
        <source>Telmora. Avviso traffico</source>
        <translation>Telmora. Traffic alert</translation>
    </message>
    <message>
        <source>Il limite di traffico mensile di %1 è stato raggiunto.<byte value="xd"/>Usati %2</source>
        <translation>The monthly traffic limit of %1 has been reached.<byte value="xd"/>Used %2</translation>
    </message>
    <message>
        <source><byte value="xd"/>Disconnessione automatica in corso...</source>
        <translation><byte value="xd"/>Disconnecting automatically...</translation>
    </message>
    <message>
        <source>Traffico del mese dal %1:<byte value="xd"/>usati %2</source>
        <translation>Traffic of the month since %1:<byte value="xd"/>used %2</translation>
    </message>
</context>
<context>
    <name>uSqlFunctions</name>
    <message>
        <source>Mese non valido: &quot;%1&quot; (atteso aaaa/mm)</source>
        <translation>Invalid month: &quot;%1&quot; (expected yyyy/mm)</translation>
    </message>
    <message>
        <source>Anno non valido: &quot;%1&quot; (atteso aaaa)</source>
        <translation>Invalid year: &quot;%1&quot; (expected yyyy)</translation>
    </message>
    <message>
        <source>Data non valida: &quot;%1&quot; (attesa gg/mm/aaaa)</source>
        <translation>Invalid date: &quot;%1&quot; (expected dd/mm/yyyy)</translation>
    </message>
    <message>
        <source>Durata non valida: &quot;%1&quot; (attesa hh.nn.ss)</source>
        <translation>Invalid duration: &quot;%1&quot; (expected hh.mm.ss)</translation>
    </message>
</context>
<context>
    <name>uStatusBar</name>
    <message>
        <source>Telmora - il tempo della tua connessione</source>
        <translation>Telmora - your connection time</translation>
    </message>
    <message>
        <source>mail to</source>
        <translation>mail to</translation>
    </message>
    <message>
        <source>Connessione in corso...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Chiudi connessione</source>
        <translation>Close connection</translation>
    </message>
    <message>
        <source>Attiva connessione</source>
        <translation>Start connection</translation>
    </message>
</context>
<context>
    <name>uSystemInfo</name>
    <message>
        <source>Valore non valido per &apos;cpu MHz&apos;: &apos;%1&apos;</source>
        <translation>Invalid value for &apos;cpu MHz&apos;: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Valore non valido per &apos;%1&apos;: &apos;%2&apos;</source>
        <translation>Invalid value for &apos;%1&apos;: &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>uThreadNotify</name>
    <message>
        <source>Errore sconosciuto durante il controllo dei limiti</source>
        <translation>Unknown error while checking the limits</translation>
    </message>
</context>
<context>
    <name>uThreadUrl</name>
    <message>
        <source>Errore sconosciuto durante la cattura della pagina</source>
        <translation>Unknown error while capturing the page</translation>
    </message>
</context>
<context>
    <name>uTrafficReport</name>
    <message>
        <source>Traffico:  ricevuti %1, inviati %2</source>
        <translation>Traffic:  received %1, sent %2</translation>
    </message>
</context>
</TS>
